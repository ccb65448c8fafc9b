/*
 * Runs the launcher from queue to flight. update gathers the monkeys through setMonkeys,
 * setCurMonkey brings one to the rest point after a short wait, and update then turns a drag into
 * a pull and its release into a throw. The tree's state goes from IDLE to SHOT while pulling and
 * to THOW after release, and returns to IDLE when a pull is cancelled or the next monkey is
 * placed. The queue, its ids and its kept records share one order, with curMonkeyCount as the
 * index into it. Bands, aiming guide and flight trails are line renderers refilled or cleared
 * along the way.
 */
#include "game/objects/ShootingTree.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/camera/CameraMove.h"
#include "game/manager/GameData.h"
#include "game/manager/GameManager.h"
#include "game/manager/SoundManager.h"
#include "game/manager/StageManager.h"
#include "game/manager/StageUIManager.h"
#include "game/monkeys/Cercopithecus.h"
#include "game/monkeys/Gorilla.h"
#include "game/monkeys/Hylobatidae.h"
#include "game/monkeys/Lemur.h"
#include "game/monkeys/Macaca.h"
#include "game/monkeys/Monkey.h"
#include "game/monkeys/Nasalis.h"
#include "game/monkeys/Papio.h"

namespace canopy {

using engine::Vec3;

namespace {
// The flag tells a missing collider from a radius of 0. It is overwritten on each call, so test it
// before asking for the next monkey.
float radiusOf(const Monkey& m, bool& ok) {
    auto* c = m.gameObject().getComponent<engine::CircleCollider2D>();
    ok = c != nullptr;
    return c ? c->radius() : 0.0f;
}
}  // namespace

void ShootingTree::start() {
    curMonkeyCount = 0;
    state = TreeState::IDLE;
    monkeys.clear();
    // Clearing this flag makes the next update gather the queue. The recorded slots are left as
    // they are.
    monkeysSet = false;
    resetTreeLines();
    if (GameData* data = GameData::getInstance()) maxDistance = data->ShootingMaxDistanceSetting;
    cameraMoves.clear();
    for (CameraMove* c : engine::SceneManager::active().findObjectsOfType<CameraMove>()) cameraMoves.emplace_back(c);
    cutStartOffsetX = 0.3f;
    cutEndOffsetX = 0.7f;
}

// Without a DefaultPos object the launcher's own position serves as the rest point.
Vec3 ShootingTree::restPoint() const {
    return DefaultPos ? DefaultPos->transform().position() : transform().position();
}

// The result may be null for a valid index too, once that monkey has left the scene, so callers
// test it.
Monkey* ShootingTree::getMonkey(int index) const {
    if (index < 0 || index >= static_cast<int>(monkeys.size())) return nullptr;
    return monkeys[static_cast<std::size_t>(index)].get();
}

void ShootingTree::setMonkeys() {
    // Repeated calls do nothing while the first monkey still exists. If it is gone, the queue is
    // built anew from what the scene holds.
    if (monkeysSet && !monkeys.empty() && monkeys.front()) return;
    auto found = engine::SceneManager::active().findObjectsOfType<Monkey>();
    if (found.empty()) return;
    monkeys.assign(found.begin(), found.end());
    monkeysSet = true;
    keptRecords.clear();
    curMonkeyCount = 0;
    state = TreeState::IDLE;

    // Nearest to the launcher first; on equal distance the later entry wins.
    Vec3 origin = transform().position();
    std::size_t n = monkeys.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Each pass picks the nearest of the monkeys not yet placed and swaps it to position i.
        std::size_t best = i;
        float bestD = Vec3::distance(monkeys[i]->transform().position(), origin);
        for (std::size_t j = i + 1; j < n; ++j) {
            float d = Vec3::distance(monkeys[j]->transform().position(), origin);
            if (d <= bestD) {
                bestD = d;
                best = j;
            }
        }
        std::swap(monkeys[i], monkeys[best]);
    }
    monkeyIds.clear();
    for (auto& m : monkeys) {
        // Ids and records are stored in queue order, so a monkey's entry can still be found after
        // the monkey itself is gone.
        monkeyIds.push_back(m->instanceId());
        keptRecords.push_back(m->record());
    }
    // Slots are recorded once, from the first queue. Monkeys that addMonkeys puts in later are
    // lined up on these same places.
    if (!slotsSet) {
        for (auto& m : monkeys) v3MonkeyPositions.push_back(m->transform().position());
        slotsSet = true;
    }
    // The front monkey is drawn on the highest layer: three monkeys get 2, 1 and 0.
    for (std::size_t i = 0; i < n; ++i) monkeys[i]->setSortingLayer(static_cast<int>(n - 1 - i));

    // Line the slots up at the height of same-sized neighbours, then lift the larger monkeys
    // so every monkey stands on the same branch.
    bool ok = true;
    auto y = [&](std::size_t i) { return monkeys[i]->transform().position().y; };
    // The block runs once; the loop form only lets a missing collider leave it early through break
    // and reach the error message below.
    do {
        float r0 = radiusOf(*monkeys[0], ok);
        if (!ok) break;
        if (r0 != 4.0f) {
            for (std::size_t i = 0; i < n; ++i) {
                // The first slot takes the height of a Baby or Cercopithecus standing within 0.25
                // of the first monkey; if several qualify, the last one counts.
                MonkeyType t = monkeys[i]->getType();
                if ((t == MonkeyType::Baby || t == MonkeyType::Cercopithecus) && std::fabs(y(i) - y(0)) < 0.25f)
                    v3MonkeyPositions[0].y = y(i);
            }
        }
        for (std::size_t i = 1; i < n && i < v3MonkeyPositions.size(); ++i) {
            float r = radiusOf(*monkeys[i], ok);
            if (!ok) break;
            // Heights are compared between monkeys but copied between slots, so they chain:
            // monkeys at 1.0, 1.2 and 1.4 are each within 0.25 of the one before, and all three
            // slots end at the height of the first.
            if (r != 4.0f && std::fabs(y(i) - y(i - 1)) < 0.25f) v3MonkeyPositions[i].y = v3MonkeyPositions[i - 1].y;
        }
        if (!ok) break;
        for (std::size_t i = 0; i < n; ++i) {
            float r = radiusOf(*monkeys[i], ok);
            if (!ok) break;
            if (r > 0.4f) {
                // The lift moves the monkey and not its slot, so it has to be applied again
                // whenever monkeys are placed from the slots.
                float lift = r == 0.5f ? 0.15f : (r == 0.45f ? 0.025f : 0.0f);
                monkeys[i]->transform().translate({0, lift, 0});
            }
        }
    } while (false);
    if (!ok) engine::Log::error("setMonkey Position Setting Error");
    if (auto* ui = StageUIManager::getInstance()) ui->allMonkeyUISetting(static_cast<int>(n));
}

void ShootingTree::setCurMonkey(int index) {
    if (!monkeysSet) setMonkeys();
    // An index outside the queue is ignored, so callers may step past the last monkey.
    if (index >= getMonkeysLength() || index < 0) return;
    if (index == getMonkeysLength() - 1)
        if (Monkey* m = getMonkey(index)) m->exitSpeedCut = 0.2f;
    startSequence(waitSetCurMonkey(index));
}

engine::Sequence ShootingTree::waitSetCurMonkey(int index) {
    // The first monkey is placed on the next frame, later ones after half a second. Until then
    // curMonkeyCount still names the previous monkey.
    if (index == 0)
        co_await engine::nextFrame();
    else
        co_await engine::waitSeconds(0.5);
    moveLen = 0;
    curMonkeyCount = index;
    Monkey* cur = getMonkey(index);
    if (!cur) co_return;
    cur->frontSortingLayer();
    state = TreeState::IDLE;
    cur->transform().setPosition(restPoint());

    int n = getMonkeysLength();
    int slots = static_cast<int>(v3MonkeyPositions.size());
    // The rest of the queue moves up: with index 1 and four monkeys, monkeys 2 and 3 take slots 0
    // and 1.
    for (int k = 0; index + 1 + k < n; ++k) {
        Monkey* m = getMonkey(index + 1 + k);
        if (!m) continue;
        // Past the recorded slots the row goes on to the left of the first slot, 0.7 per place, so
        // k = 3 stands 2.1 away.
        Vec3 p = k < slots ? v3MonkeyPositions[static_cast<std::size_t>(k)]
                           : v3MonkeyPositions.front() - Vec3{0.7f * static_cast<float>(k), 0, 0};
        m->transform().setPosition(p);
    }
    // The monkeys were just set to slot heights without any lift, so raising them here does not
    // add up from turn to turn.
    raiseLargeMonkeys(index + 1, "setCurMonkey Position Set Error");

    // Only the monkey becomes SHOT here, meaning it may be aimed; the tree stays IDLE until a
    // finger starts the pull.
    cur->setState(Monkey::MonkeyState::SHOT);
    resetTreeLines();
    if (auto* ui = StageUIManager::getInstance()) {
        ui->onItemButtons();
        ui->changeMonkeyUI(index + 1, n);
        ui->setNowMonkeySkilUI(index, n);
    }
}

void ShootingTree::raiseLargeMonkeys(int from, const char* errorText) {
    for (int i = from; i < getMonkeysLength(); ++i) {
        Monkey* m = getMonkey(i);
        if (!m) continue;
        bool ok = true;
        float r = radiusOf(*m, ok);
        // A monkey without a circle collider ends the pass, and those behind it stay unraised.
        if (!ok) {
            engine::Log::error(errorText);
            return;
        }
        if (r > 0.4f) m->transform().translate({0, r == 0.5f ? 0.15f : 0.025f, 0});
    }
}

float ShootingTree::pullLimit(float maxDistance, float a) {
    // Pulling straight down is shortened most, with a smooth return to full length 30 degrees to
    // either side: for a maximum of 2, an angle of 270 allows 0.4, 255 allows 1.2 and 240 the full
    // 2. The angle has to be given in the range 0 to 360.
    if (a > 240.0f && a < 300.0f) return maxDistance * (1.0f - 0.8f * (30.0f - std::fabs(a - 270.0f)) / 30.0f);
    return maxDistance;
}

void ShootingTree::setBands(bool pulling) {
    if (idleBandObj) idleBandObj->setActive(!pulling);
    if (shotBandObj) shotBandObj->setActive(pulling);
}

// Puts the tree back to IDLE and the monkey back at rest, but leaves the monkey's own state alone,
// so the same monkey can be pulled again. Item buttons return only on request; a pull broken off
// by a pause leaves them alone.
void ShootingTree::cancelPull(bool showItems) {
    state = TreeState::IDLE;
    setBands(false);
    if (Monkey* m = getMonkey(curMonkeyCount)) {
        m->transform().setPosition(restPoint());
        m->transform().setRotation(0);
    }
    resetTreeLines();
    resetGuideLine();
    if (showItems)
        if (auto* ui = StageUIManager::getInstance()) ui->onItemButtons();
}

void ShootingTree::update() {
    StageManager* stage = StageManager::getInstance();
    StageUIManager* ui = StageUIManager::getInstance();
    if (!GameManager::existing() || !stage || !ui) return;
    if (!monkeysSet) {
        setMonkeys();
        return;
    }
    if (engine::Time::timeScale() == 0 || ui->isBlind()) {
        // A pull in progress is dropped when time stops or the screen is covered, so no throw can
        // be released from behind a pop-up.
        if (state == TreeState::SHOT) cancelPull(false);
        resetGuideLine();
        return;
    }
    Monkey* cur = getMonkey(curMonkeyCount);
    if (stage->getState() != StageManager::StageState::PLAY) {
        // If the stage is cleared while a monkey still waits to be thrown, it is taken out of
        // aiming and set back at rest. Other states outside play simply stop input here.
        if (stage->getState() == StageManager::StageState::CLEAR && cur &&
            cur->getState() == Monkey::MonkeyState::SHOT) {
            cur->setState(Monkey::MonkeyState::IDLE);
            cur->transform().setRotation(0);
            cur->transform().setPosition(restPoint());
            resetTreeLines();
            resetGuideLine();
            setBands(false);
        }
        return;
    }
    int touches = engine::Input::touchCount();
    // While a monkey flies, a touch on a UI element ends the update here, so pressing a button
    // does not also trigger the skill.
    if (cur && cur->getState() == Monkey::MonkeyState::THOW) {
        if (auto* events = engine::EventSystem::current())
            for (int i = 0; i < touches; ++i)
                if (events->isPointerOverGameObject(engine::Input::getTouch(i).fingerId)) return;
    }
    if (touches == 0) return;
    engine::Touch touch = engine::Input::getTouch(0);
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    Vec3 L = cam->screenToWorldPoint({touch.position.x, touch.position.y, 0});
    L.z = 0;
    Vec3 rest = restPoint();

    // Began holds only for the first frame of a touch, so holding the finger down does not call
    // the skill again and again.
    if (state == TreeState::THOW && cur && cur->getIsPossibleSkil() && cur->getState() == Monkey::MonkeyState::THOW &&
        touch.phase == engine::TouchPhase::Began)
        callUseSkilMonkey(cur->getType());

    if (touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary) {
        // A pull may begin within one and a half times the maximum distance, 3 units for a maximum
        // of 2. Once it has begun the finger may move farther away.
        if (Vec3::distance(L, rest) <= 1.5f * maxDistance && state == TreeState::IDLE && cur) {
            state = TreeState::SHOT;
            setBands(true);
            cur->setState(Monkey::MonkeyState::SHOT);
        }
        if (state != TreeState::SHOT || !cur) return;
        // The angle is taken from where the monkey stands now, before this frame moves it, and not
        // from the finger.
        float a = engine::angleDegrees((cur->transform().position() - rest).xy());
        float c = pullLimit(maxDistance, a);
        float toFinger = Vec3::distance(L, rest);
        float pull;
        if (toFinger < c) {
            cur->transform().setPosition(L);
            pull = toFinger;
        } else {
            // Beyond the limit the monkey stays on the line to the finger: with a limit of 2 and
            // the finger 5 away, it stops 2 from the rest point.
            cur->transform().setPosition(rest + (L - rest).normalized() * c);
            pull = c;
        }
        drawGuideLine(pull);
        drawTreeLines(L, cur->transform().position());
        // Below 0.5 the guide is hidden, matching the release rule further down, where a pull that
        // short is cancelled instead of thrown.
        if (toFinger < 0.5f) resetGuideLine();
        return;
    }
    if (touch.phase == engine::TouchPhase::Ended && state == TreeState::SHOT && cur) {
        if (auto* sound = SoundManager::getInstance()) sound->usingEffectSound(EffectSound::ShotMonkey);
        setBands(false);
        float d = Vec3::distance(cur->transform().position(), rest);
        if (d < 0.5f) {
            cancelPull(true);
            return;
        }
        state = TreeState::THOW;
        for (auto& c : cameraMoves)
            if (c && c->getState() != CameraMove::CameraState::FOLLOW_MONKEY)
                c->setState(CameraMove::CameraState::FOLLOW_MONKEY);
        // The offset is multiplied by its own length, so launch speed grows with the square of the
        // pull: at speed 3 a pull of 1 gives 3 and a pull of 2 gives 12. drawGuideLine uses the
        // same formula and has to change along with this one.
        cur->thow((rest - cur->transform().position()) * (d * cur->speed));
        thrownCount_++;
        // The trails of the previous throw stay visible during aiming and are wiped at launch.
        resetMovingLines();
        resetGuideLine();
        resetTreeLines();
        ui->offItemButtons();
    }
}

// Replaces every monkey in the scene with two copies of the first template, placed on the first
// two slots, or 0.75 to the left of the first when no second slot is known.
void ShootingTree::addMonkeys() {
    engine::Scene& scene = engine::SceneManager::active();
    for (Monkey* m : scene.findObjectsOfType<Monkey>()) {
        m->gameObject().setActive(false);
        scene.destroy(m->gameObject());
    }
    GameData* data = GameData::getInstance();
    if (data && !data->monkeyObject.empty()) {
        Vec3 first = v3MonkeyPositions.empty() ? transform().position() : v3MonkeyPositions[0];
        Vec3 second = v3MonkeyPositions.size() >= 2 ? v3MonkeyPositions[1] : first - Vec3{0.75f, 0, 0};
        scene.instantiate(data->monkeyObject[0], first, 0);
        scene.instantiate(data->monkeyObject[0], second, 0);
    }
    monkeys.clear();
    // The next update sees the cleared flag and builds the queue from the new monkeys.
    monkeysSet = false;
}

namespace {
template <class Species>
void skillOf(Monkey& m) {
    // Does nothing if the monkey's type and its component do not match.
    if (auto* s = m.gameObject().getComponent<Species>()) s->usingSkil();
}
}  // namespace

// The type selects which component is looked up on the current monkey; a Baby has no skill to
// call.
void ShootingTree::callUseSkilMonkey(MonkeyType type) {
    Monkey* m = getMonkey(curMonkeyCount);
    if (!m) return;
    switch (type) {
        case MonkeyType::Cercopithecus:
            return skillOf<Cercopithecus>(*m);
        case MonkeyType::Papio:
            return skillOf<Papio>(*m);
        case MonkeyType::Macaca:
            return skillOf<Macaca>(*m);
        case MonkeyType::Lemur:
            return skillOf<Lemur>(*m);
        case MonkeyType::Nasalis:
            return skillOf<Nasalis>(*m);
        case MonkeyType::Hylobatidae:
            return skillOf<Hylobatidae>(*m);
        case MonkeyType::Gorilla:
            return skillOf<Gorilla>(*m);
        case MonkeyType::Baby:
            return;
    }
}

std::vector<Monkey::FlightRecord> ShootingTree::queueRecords() const {
    std::vector<Monkey::FlightRecord> out;
    for (int i = 0; i < getMonkeysLength(); ++i) {
        Monkey* m = getMonkey(i);
        // A monkey still present gives its live record, one that has gone the last record kept
        // under the same index.
        out.push_back(m ? m->record() : keptRecords[static_cast<std::size_t>(i)]);
    }
    return out;
}

void ShootingTree::keepRecord(const Monkey& monkey) {
    for (std::size_t i = 0; i < monkeyIds.size() && i < keptRecords.size(); ++i) {
        // Matching goes by instance id, so the monkey must still exist when it hands in its
        // record.
        if (monkeyIds[i] != monkey.instanceId()) continue;
        keptRecords[i] = monkey.record();
        keptRecords[i].position.reset();  // it has left the stage
    }
}

// -- band strands -------------------------------------------------------------------------

void ShootingTree::drawTreeLines(Vec3 location, Vec3 curMonkeyPos) {
    Monkey* cur = getMonkey(curMonkeyCount);
    bool ok = true;
    float r = cur ? radiusOf(*cur, ok) : 0.0f;
    // The direction follows the finger while the place follows the monkey. With the rest point at
    // 0, the finger at x = -4, the monkey at -2 and a radius of 0.4, the pouch sits at -2.2.
    Vec3 u = (location - restPoint()).normalized();
    // The pouch sits half a radius behind the monkey, away from the rest point.
    Vec3 p = curMonkeyPos + u * (r * 0.5f);
    p.z = 0;
    if (shotBandObj) {
        engine::Transform& pouch = shotBandObj->transform();
        pouch.setPosition({p.x, p.y, pouch.position().z});
        if (shotFrontPosition) {
            Vec3 toAnchor = (shotFrontPosition->transform().position() - p).normalized();
            pouch.setRotation(engine::angleDegrees(toAnchor.xy()));
        }
    }
    for (engine::LineRenderer* strand : {shotFrontPosition.get(), shotBackPosition.get()})
        if (strand) strand->positions = {strand->transform().position(), p};
}

void ShootingTree::resetTreeLines() {
    if (shotFrontPosition) shotFrontPosition->positions.clear();
    if (shotBackPosition) shotBackPosition->positions.clear();
}

// -- aiming guide -------------------------------------------------------------------------

int ShootingTree::guidePointCount(bool hard, bool longer) {
    // The counts include the starting point, so 7 points draw 6 segments.
    if (longer) return hard ? 5 : 14;
    return hard ? 3 : 7;
}

bool ShootingTree::hardMode() const {
    GameManager* gm = GameManager::existing();
    // Without a game manager the launcher behaves as in normal mode, with the longer guide and
    // visible trails.
    return gm && gm->getGameMode() == GameMode::Hard;
}

namespace {
// Stretches the texture so it repeats twice per world unit of the line's length.
void tileTexture(engine::LineRenderer& line, double length) {
    line.textureMode = engine::LineTextureMode::Stretch;
    line.textureScale = {static_cast<float>(2.0 * length), 1};
}

double planarLength(const std::vector<Vec3>& pts) {
    double l = 0;
    // Only x and y count, so the depth of a point never changes the dash spacing; fewer than two
    // points give 0.
    for (std::size_t i = 1; i < pts.size(); ++i) l += engine::Vec2::distance(pts[i - 1].xy(), pts[i].xy());
    return l;
}

double fraction(double v) { return v - std::floor(v); }
}  // namespace

void ShootingTree::drawGuideLine(float distance) {
    Monkey* cur = getMonkey(curMonkeyCount);
    if (!guideLineRengerer || !cur || cur->getState() != Monkey::MonkeyState::SHOT) return;
    StageManager* stage = StageManager::getInstance();
    int n = guidePointCount(hardMode(), stage && stage->isAddGuideLine);

    // The path the throw will take: its launch velocity under the body's gravity.
    const engine::Transform& mt = cur->transform();
    Vec3 p0 = mt.position();
    p0.z = 0;
    // This equals the launch velocity only if the distance passed in is the monkey's distance from
    // the rest point, as update ensures.
    engine::Vec2 v = (restPoint() - p0).xy() * (cur->speed * distance);
    auto* body = cur->gameObject().getComponent<engine::Rigidbody2D>();
    engine::Vec2 g = engine::Physics2D::gravity() * (body ? body->gravityScale() : 1.0f);
    float h = engine::Time::fixedDeltaTime();
    std::vector<Vec3> pts{p0};
    for (int k = 1; k < n; ++k) {
        // Points lie five physics steps apart: with a step of 0.02 seconds, point 6 shows the
        // monkey 0.6 seconds after launch.
        float t = 5 * h * static_cast<float>(k);
        engine::Vec2 q = p0.xy() + v * t + g * (0.5f * t * t);
        pts.push_back({q.x, q.y, 0});
    }

    // Cut at the first segment that meets something solid, on either side of the monkey's rim.
    bool ok = true;
    float rim = radiusOf(*cur, ok) * mt.localScale().x + 0.05f;
    // The offset reaches from the monkey's centre to just past its rim. Rays are cast at plus and
    // minus this offset, so an obstacle that only the monkey's edge would touch is found too.
    engine::Vec2 o = engine::rotateDegrees({0, rim}, mt.rotation());
    int mask = engine::LayerMask::getMask({"Default", "Reflection", "Ground", "Objects", "Target"});
    engine::Physics2D& physics = engine::Physics2D::of(gameObject().scene());
    auto firstSolid = [&](engine::Vec2 from, engine::Vec2 dir, float len) -> std::optional<engine::Vec2> {
        // All hits along the ray are walked through, because the nearest one may carry a
        // see-through tag and must not hide a solid object behind it.
        for (const auto& hit : physics.queryRayAll(from, dir, len, mask))
            if (!isSeeThroughTag(hit.collider->gameObject().tag)) return hit.point;
        return std::nullopt;
    };
    for (int k = 1; k < n; ++k) {
        engine::Vec2 a = pts[static_cast<std::size_t>(k - 1)].xy(), b = pts[static_cast<std::size_t>(k)].xy();
        engine::Vec2 seg = b - a;
        float len = seg.length();
        // A segment of no length has no direction to cast along.
        if (len <= 0) continue;
        std::optional<engine::Vec2> end;
        // The hit lies on the shifted ray, so the offset is taken off again to put the end back on
        // the path of the centre.
        if (auto hit = firstSolid(a + o, seg, len))
            end = *hit - o;
        else if (auto hit2 = firstSolid(a - o, seg, len))
            end = *hit2 + o;
        if (end) {
            // The points before the blocked segment stay and the hit becomes the last one: blocked
            // at k = 3, points 0 to 2 remain and the line has four.
            pts.resize(static_cast<std::size_t>(k));
            pts.push_back({end->x, end->y, 0});
            break;
        }
    }

    guideLineRengerer->positions = pts;
    tileTexture(*guideLineRengerer, planarLength(pts));
    // The offset falls by 2 per second and starts again at 1, so the dashes run along the guide in
    // a cycle of half a second.
    guideLineOffsetX -= 2 * engine::Time::deltaTime();
    if (guideLineOffsetX <= 0) guideLineOffsetX = 1;
    guideLineRengerer->textureOffset = {guideLineOffsetX, 0};
}

void ShootingTree::resetGuideLine() {
    if (guideLineRengerer) guideLineRengerer->positions.clear();
}

void ShootingTree::changeGuideTexture(bool isAdd) {
    if (guideLineRengerer) guideLineRengerer->texture = isAdd ? guideAdmobMat : guideNormalMat;
}

// -- flight trails ------------------------------------------------------------------------

bool ShootingTree::addPoint(engine::LineRenderer& line, Vec3 p) {
    // Points closer than 0.15 to the last one are refused, which keeps a slow monkey from filling
    // the line; the first point is always taken.
    if (!line.positions.empty() && engine::Vec2::distance(line.positions.back().xy(), p.xy()) < 0.15f) return false;
    line.positions.push_back(p);
    return true;
}

void ShootingTree::drawMovingLine(Vec3 position) {
    if (hardMode()) return;
    Monkey* cur = getMonkey(curMonkeyCount);
    // A Gorilla or Nasalis using its skill draws on the first secondary trail, so the main trail
    // ends where the skill began.
    if (cur && cur->skillInUse() && cur->getType() == MonkeyType::Gorilla) {
        drawSubMovingLines(0, position);
        return;
    }
    if (cur && cur->skillInUse() && cur->getType() == MonkeyType::Nasalis) {
        // The dive's dashes carry on those of the main trail.
        if (subMovingLineRengerer1 && subMovingLineRengerer1->positions.empty())
            subMovingLineRengerer1->textureOffset = {static_cast<float>(fraction(2 * moveLen)), 1};
        drawSubMovingLines(0, position);
        return;
    }
    if (!movingLineRengerer) return;
    engine::LineRenderer& line = *movingLineRengerer;
    if (!addPoint(line, position)) return;
    std::size_t n = line.positions.size();
    // A segment with an end at z = 1 adds nothing to the running length that sets the dashes.
    if (n >= 2 && line.positions[n - 1].z != 1 && line.positions[n - 2].z != 1)
        moveLen += engine::Vec2::distance(line.positions[n - 2].xy(), line.positions[n - 1].xy());
    tileTexture(line, moveLen);
}

void ShootingTree::drawSubMovingLines(int index, Vec3 position) {
    if (hardMode()) return;
    engine::LineRenderer* line =
        index == 0 ? subMovingLineRengerer1.get() : (index == 1 ? subMovingLineRengerer2.get() : nullptr);
    // An index other than 0 or 1 selects no line and is ignored.
    if (!line || !addPoint(*line, position)) return;
    tileTexture(*line, planarLength(line->positions));
}

double ShootingTree::cleanTrailLength(double length) {
    // The texture repeats twice per unit, so the fraction of twice the length tells where in a
    // dash the line ends. Between 0.3 and 0.7 the end moves to the nearer limit: 3.2 gives 0.4 and
    // becomes 3.15, while 3.3 gives 0.6 and becomes 3.35. The result can therefore be longer than
    // the input.
    double f = fraction(2 * length);
    if (!(f > 0.3 && f < 0.7)) return length;
    double phase = f - 0.2 <= 0.3 ? 0.3 : 0.7;
    return (std::floor(2 * length) + phase) / 2;
}

// Moves the last point along the last segment so the line is `newLength` long.
void ShootingTree::trimEnd(engine::LineRenderer& line, double newLength) {
    // Needs at least two points, which both callers check. With a total of 3.2, a last segment of
    // 0.5 and a new length of 3.15, the last point is set 0.45 from the one before it.
    std::vector<Vec3>& pts = line.positions;
    std::size_t n = pts.size();
    double total = planarLength(pts);
    engine::Vec2 a = pts[n - 2].xy(), b = pts[n - 1].xy();
    double last = engine::Vec2::distance(a, b);
    engine::Vec2 dir = (b - a).normalized();
    float keep = static_cast<float>(std::fabs(newLength - (total - last)));
    engine::Vec2 e = a + dir * keep;
    pts[n - 1] = {e.x, e.y, pts[n - 1].z};
}

void ShootingTree::endMovingLine() {
    if (!movingLineRengerer || movingLineRengerer->positions.size() < 2) return;
    engine::LineRenderer& line = *movingLineRengerer;
    double L = planarLength(line.positions);
    double clean = cleanTrailLength(L);
    if (clean == L) return;
    trimEnd(line, clean);
    // The corrected length is stored because a Nasalis dive takes its starting dash phase from it.
    moveLen = clean;
    tileTexture(line, moveLen);
}

void ShootingTree::endSubMovingLine(int index) {
    engine::LineRenderer* line =
        index == 0 ? subMovingLineRengerer1.get() : (index == 1 ? subMovingLineRengerer2.get() : nullptr);
    if (!line || line->positions.size() < 2) return;
    double L = planarLength(line->positions);
    double clean = cleanTrailLength(L);
    Monkey* cur = getMonkey(curMonkeyCount);
    if (index == 0 && cur && cur->getType() == MonkeyType::Nasalis && state == TreeState::THOW) {
        // The dive's trail started at the main trail's dash phase; end it on a whole dash.
        double f = fraction(2 * L), o = line->textureOffset.x;
        // The window is shifted by the phase the trail started with: a phase of 0.5 accepts
        // fractions from 0.3 to 0.7, 0.1 accepts 0.3 to 0.9, and 0.9 accepts 0.1 to 0.7. Outside
        // it the end is left as drawn.
        bool inWindow = o < 0.2 ? (f > o + 0.2 && f < o + 0.8)
                                : (o < 0.8 ? (f > o - 0.2 && f < o + 0.2) : (f > o - 0.8 && f < o - 0.2));
        if (!inWindow) return;
        clean = std::nearbyint(L);  // halves to the even number
    }
    if (clean == L) return;
    trimEnd(*line, clean);
    tileTexture(*line, clean);
}

void ShootingTree::resetMovingLines() {
    moveLen = 0;
    if (movingLineRengerer) movingLineRengerer->positions.clear();
    if (subMovingLineRengerer2) subMovingLineRengerer2->positions.clear();
    if (subMovingLineRengerer1 && !subMovingLineRengerer1->positions.empty()) {
        subMovingLineRengerer1->positions.clear();
        // The phase a dive may have set is cleared together with its points, so the next trail on
        // this line starts from phase 0.
        subMovingLineRengerer1->textureOffset = {0, 1};
    }
}

}  // namespace canopy
