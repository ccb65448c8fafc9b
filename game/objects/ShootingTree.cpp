#include "game/objects/ShootingTree.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/manager/GameData.h"
#include "game/manager/GameManager.h"
#include "game/manager/SoundManager.h"
#include "game/manager/StageManager.h"
#include "game/manager/StageUIManager.h"
#include "game/monkeys/Monkey.h"

namespace canopy {

using engine::Vec3;

namespace {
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
    monkeysSet = false;
    clearBand();
    if (GameData* data = GameData::getInstance()) maxDistance = data->ShootingMaxDistanceSetting;
    cutStartOffsetX = 0.3f;
    cutEndOffsetX = 0.7f;
}

Vec3 ShootingTree::restPoint() const {
    return DefaultPos ? DefaultPos->transform().position() : transform().position();
}

Monkey* ShootingTree::getMonkey(int index) const {
    if (index < 0 || index >= static_cast<int>(monkeys.size())) return nullptr;
    return monkeys[static_cast<std::size_t>(index)].get();
}

void ShootingTree::setMonkeys() {
    if (monkeysSet && !monkeys.empty() && monkeys.front()) return;
    auto found = engine::SceneManager::active().findObjectsOfType<Monkey>();
    if (found.empty()) return;
    monkeys.assign(found.begin(), found.end());
    monkeysSet = true;
    curMonkeyCount = 0;
    state = TreeState::IDLE;

    // Nearest to the launcher first; on equal distance the later entry wins.
    Vec3 origin = transform().position();
    std::size_t n = monkeys.size();
    for (std::size_t i = 0; i < n; ++i) {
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
    if (!slotsSet) {
        for (auto& m : monkeys) v3MonkeyPositions.push_back(m->transform().position());
        slotsSet = true;
    }
    for (std::size_t i = 0; i < n; ++i) monkeys[i]->setSortingLayer(static_cast<int>(n - 1 - i));

    // Line the slots up at the height of same-sized neighbours, then lift the larger monkeys
    // so every monkey stands on the same branch.
    bool ok = true;
    auto y = [&](std::size_t i) { return monkeys[i]->transform().position().y; };
    do {
        float r0 = radiusOf(*monkeys[0], ok);
        if (!ok) break;
        if (r0 != 4.0f) {
            for (std::size_t i = 0; i < n; ++i) {
                MonkeyType t = monkeys[i]->getType();
                if ((t == MonkeyType::Baby || t == MonkeyType::Cercopithecus) && std::fabs(y(i) - y(0)) < 0.25f)
                    v3MonkeyPositions[0].y = y(i);
            }
        }
        for (std::size_t i = 1; i < n && i < v3MonkeyPositions.size(); ++i) {
            float r = radiusOf(*monkeys[i], ok);
            if (!ok) break;
            if (r != 4.0f && std::fabs(y(i) - y(i - 1)) < 0.25f) v3MonkeyPositions[i].y = v3MonkeyPositions[i - 1].y;
        }
        if (!ok) break;
        for (std::size_t i = 0; i < n; ++i) {
            float r = radiusOf(*monkeys[i], ok);
            if (!ok) break;
            if (r > 0.4f) {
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
    if (index >= getMonkeysLength() || index < 0) return;
    if (index == getMonkeysLength() - 1)
        if (Monkey* m = getMonkey(index)) m->exitSpeedCut = 0.2f;
    startSequence(waitSetCurMonkey(index));
}

engine::Sequence ShootingTree::waitSetCurMonkey(int index) {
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
    for (int k = 0; index + 1 + k < n; ++k) {
        Monkey* m = getMonkey(index + 1 + k);
        if (!m) continue;
        Vec3 p = k < slots ? v3MonkeyPositions[static_cast<std::size_t>(k)]
                           : v3MonkeyPositions.front() - Vec3{0.7f * static_cast<float>(k), 0, 0};
        m->transform().setPosition(p);
    }
    raiseLargeMonkeys(index + 1, "setCurMonkey Position Set Error");

    cur->setState(Monkey::MonkeyState::SHOT);
    clearBand();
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
        if (!ok) {
            engine::Log::error(errorText);
            return;
        }
        if (r > 0.4f) m->transform().translate({0, r == 0.5f ? 0.15f : 0.025f, 0});
    }
}

float ShootingTree::pullLimit(float maxDistance, float a) {
    if (a > 240.0f && a < 300.0f) return maxDistance * (1.0f - 0.8f * (30.0f - std::fabs(a - 270.0f)) / 30.0f);
    return maxDistance;
}

void ShootingTree::setBands(bool pulling) {
    if (idleBandObj) idleBandObj->setActive(!pulling);
    if (shotBandObj) shotBandObj->setActive(pulling);
}

void ShootingTree::cancelPull(bool showItems) {
    state = TreeState::IDLE;
    setBands(false);
    if (Monkey* m = getMonkey(curMonkeyCount)) {
        m->transform().setPosition(restPoint());
        m->transform().setRotation(0);
    }
    clearBand();
    clearGuide();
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
        if (state == TreeState::SHOT) cancelPull(false);
        clearGuide();
        return;
    }
    Monkey* cur = getMonkey(curMonkeyCount);
    if (stage->getState() != StageManager::StageState::PLAY) {
        if (stage->getState() == StageManager::StageState::CLEAR && cur &&
            cur->getState() == Monkey::MonkeyState::SHOT) {
            cur->setState(Monkey::MonkeyState::IDLE);
            cur->transform().setRotation(0);
            cur->transform().setPosition(restPoint());
            clearBand();
            clearGuide();
            setBands(false);
        }
        return;
    }
    int touches = engine::Input::touchCount();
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

    if (state == TreeState::THOW && cur && cur->getIsPossibleSkil() && cur->getState() == Monkey::MonkeyState::THOW &&
        touch.phase == engine::TouchPhase::Began)
        callUseSkilMonkey(cur->getType());

    if (touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary) {
        if (Vec3::distance(L, rest) <= 1.5f * maxDistance && state == TreeState::IDLE && cur) {
            state = TreeState::SHOT;
            setBands(true);
            cur->setState(Monkey::MonkeyState::SHOT);
        }
        if (state != TreeState::SHOT || !cur) return;
        float a = engine::angleDegrees((cur->transform().position() - rest).xy());
        float c = pullLimit(maxDistance, a);
        float toFinger = Vec3::distance(L, rest);
        float pull;
        if (toFinger < c) {
            cur->transform().setPosition(L);
            pull = toFinger;
        } else {
            cur->transform().setPosition(rest + (L - rest).normalized() * c);
            pull = c;
        }
        drawGuide(pull);
        if (shotFrontPosition)
            shotFrontPosition->positions = {shotFrontPosition->transform().position(), cur->transform().position()};
        if (shotBackPosition)
            shotBackPosition->positions = {shotBackPosition->transform().position(), cur->transform().position()};
        if (toFinger < 0.5f) clearGuide();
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
        // Camera following comes with the camera issue.
        cur->thow((rest - cur->transform().position()) * (d * cur->speed));
        clearBand();
        clearGuide();
        if (movingLineRengerer) movingLineRengerer->positions.clear();
        ui->offItemButtons();
    }
}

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
    monkeysSet = false;
}

void ShootingTree::callUseSkilMonkey(MonkeyType) {
    // The tap goes to the species component matching the type; the seven species arrive with
    // the skills issue, so every monkey carries none yet and the tap does nothing.
}

void ShootingTree::clearBand() {
    if (shotFrontPosition) shotFrontPosition->positions.clear();
    if (shotBackPosition) shotBackPosition->positions.clear();
}

void ShootingTree::clearGuide() {
    if (guideLineRengerer) guideLineRengerer->positions.clear();
}

// The aiming guide, the trails and the texture switch are drawn by the launcher-lines issue.
void ShootingTree::drawGuide(float) {}
void ShootingTree::changeGuideTexture(bool) {}
void ShootingTree::drawMovingLine(Vec3) {}
void ShootingTree::endMovingLine() {}
void ShootingTree::endSubMovingLine(int) {}

}  // namespace canopy
