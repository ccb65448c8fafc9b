/*
 * Carries a monkey through its life: waiting, drawn on the band, thrown, landed and leaving. thow
 * starts the flight, the first contact ends it, and update picks the looks and decides when a
 * landed monkey has slowed down enough to go. Timed steps run as sequences beside update and share
 * state, isWait1Second and the exit fields with it. The subclasses call these methods first and
 * add their skill, which the base sees through monkeyType and skillInUse. The last two flight
 * samples serve to finish the drawn line at the point of impact.
 */
#include "game/monkeys/Monkey.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/manager/GameData.h"
#include "game/manager/SoundManager.h"
#include "game/manager/StageManager.h"
#include "game/objects/Brick.h"
#include "game/objects/EffectPool.h"
#include "game/objects/ShootingTree.h"
#include "game/objects/Target.h"

namespace canopy {

using engine::Vec2;
using engine::Vec3;

namespace {
int idOf(const engine::GameObject& g) { return static_cast<int>(g.instanceId()); }
float sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }
}  // namespace

// The names are picked by the enum's value, so their order has to follow MonkeyState, and s must
// be one of the five.
const char* Monkey::stateName(MonkeyState s) {
    static const char* const names[] = {"IDLE", "SHOT", "THOW", "COLL", "EXIT"};
    return names[static_cast<int>(s)];
}

const char* Monkey::typeName(MonkeyType t) {
    static const char* const names[] = {"Baby",    "Cercopithecus", "Papio",       "Macaca",
                                        "Lemur",   "Nasalis",       "Hylobatidae", "Gorilla"};
    int i = static_cast<int>(t);
    return i >= 0 && i < kMonkeyTypeCount ? names[i] : "Unknown";
}

bool isSeeThroughTag(const std::string& tag) {
    return tag == "Monkey" || tag == "ShootingTree" || tag == "SubObject" || tag == "BonusObject";
}

Monkey::FlightRecord Monkey::record() const {
    FlightRecord r;
    r.type = monkeyType;
    r.state = state;
    r.skillUsed = skillUsed_;
    r.position = transform().position().xy();
    r.firstContact = firstContact_;
    return r;
}

// Subclasses call this before setting their own monkeyType, because it ends by setting Baby.
void Monkey::awake() {
    if (auto* t = engine::SceneManager::findWithTag("ShootingTree")) shootingTree = t->getComponent<ShootingTree>();
    rigidbody = getComponent<engine::Rigidbody2D>();
    collider = getComponent<engine::CircleCollider2D>();
    skeletonAnim = gameObject().getComponentInChildren<engine::SkeletonAnimation>(true);
    trail = gameObject().getComponentInChildren<engine::TrailRenderer>(true);
    isPossibleSkil = false;
    // A waiting monkey is kinematic and its collider is off, so it neither falls nor hits
    // anything. thow and colliderDelay undo this.
    if (rigidbody) rigidbody->setKinematic(true);
    if (collider) {
        collider->setTrigger(true);
        collider->setEnabled(false);
    }
    state = MonkeyState::IDLE;
    monkeyType = MonkeyType::Baby;
}

void Monkey::start() {
    if (GameData* data = GameData::getInstance()) speed *= data->SpeedSetting;
    // Mostly the sign matters later: it tells which way the tree faces when the monkey is turned
    // on the band and when it leaves.
    if (shootingTree) defaultScale = shootingTree->transform().localScale().x;
}

// Asking for the current state does nothing, so the effects below happen once per change. Landing
// clears the skill cue and starts the one-second timer; a throw shows the cue only in a tutorial
// stage and not for the Baby type.
void Monkey::setState(MonkeyState s) {
    if (s == state) return;
    EffectPool* fx = EffectPool::getInstance();
    if (s == MonkeyState::COLL) {
        if (fx) fx->resetSkilEffect();
        startSequence(doneTimer());
    }
    if (s == MonkeyState::THOW && monkeyType != MonkeyType::Baby) {
        StageManager* stage = StageManager::getInstance();
        if (stage && stage->isTutorialStage && fx) fx->setSkilEffect();
    }
    state = s;
}

// Opens the skill for use and gives the body back to physics before setting its speed. The
// collider comes on 0.1 seconds later, so at first the monkey passes through whatever surrounds
// it.
void Monkey::thow(Vec3 velocity) {
    setState(MonkeyState::THOW);
    isPossibleSkil = true;
    startSequence(colliderDelay());
    if (rigidbody) {
        rigidbody->setKinematic(false);
        rigidbody->setVelocity({velocity.x, velocity.y});
    }
    if (shootingTree) shootingTree->drawMovingLine(transform().position());
}

engine::Sequence Monkey::colliderDelay() {
    co_await engine::waitSeconds(0.1);
    if (collider) {
        collider->setEnabled(true);
        collider->setTrigger(false);
    }
}

// update lets a slow monkey leave only once isWait1Second is set here. exitSequence reads the same
// flag and leaves out its own report to the stage when this one has been made.
engine::Sequence Monkey::doneTimer() {
    co_await engine::waitSeconds(1.0);
    isWait1Second = true;
    if (StageManager* stage = StageManager::getInstance()) stage->exitMonkey(idOf(gameObject()));
}

// thow allows one use and this spends it. A call before the throw or after the first use only
// clears the skill cue, without marking the line or setting skillUsed_.
void Monkey::usingSkil() {
    if (auto* fx = EffectPool::getInstance()) fx->resetSkilEffect();
    if (!isPossibleSkil) return;
    if (shootingTree) shootingTree->drawMovingLine(transform().position());
    isPossibleSkil = false;
    skillUsed_ = true;
}

void Monkey::skillPose() {
    if (!skeletonAnim || playing("skill")) return;
    skeletonAnim->clearTrack(0);
    skeletonAnim->setAnimation(0, "skill", false);
}

// Every collider returned has a rigidbody, so callers may use it unchecked. The monkey's own body
// and the colliders below its transform are left out. A body with several colliders in reach can
// appear more than once.
std::vector<engine::Collider2D*> Monkey::othersAround(Vec2 centre, float radius) const {
    std::vector<engine::Collider2D*> out;
    for (engine::Collider2D* c : engine::Physics2D::of(gameObject().scene()).queryCircle(centre, radius)) {
        engine::Rigidbody2D* body = c->attachedRigidbody();
        if (!body || body == rigidbody.get() || c->gameObject().transform().isChildOf(transform())) continue;
        out.push_back(c);
    }
    return out;
}

void Monkey::pushBody(engine::Rigidbody2D& body, float power) const {
    Vec3 d = (body.transform().position() - transform().position()).normalized();
    // The push is shared out by mass: power 6 adds 3 to the speed of a body of mass 2, and 1 to
    // that of mass 6.
    body.setVelocity(body.velocity() + Vec2{d.x, d.y} * (power / body.mass()));
}

void Monkey::wearDown(engine::GameObject& object, float power) {
    if (auto* brick = object.getComponent<Brick>()) brick->setHp(brick->getHp() - power);
}

void Monkey::showEffect(engine::SkeletonAnimation* effect) {
    if (!effect) return;
    effect->gameObject().setActive(true);
    effect->setAnimation(0, "play", false);
}

void Monkey::hideEffect(engine::SkeletonAnimation* effect) {
    if (effect) effect->gameObject().setActive(false);
}

// A zero sendPosition means no sample yet, so the first call only stores the place. From the
// second on, sendPositionDist holds the last step: (1, 2) and then (3, 3) give (2, 1).
void Monkey::sampleFlight() {
    Vec3 pos = transform().position();
    if (!(sendPosition == Vec3{})) sendPositionDist = pos - sendPosition;
    sendPosition = pos;
}

engine::Sequence Monkey::waitSkillAnimation() {
    if (!skeletonAnim) co_return;
    co_await engine::waitSeconds(skeletonAnim->animationDuration("skill"));
    // The name is checked again after the wait, so a landing or exit pose set meanwhile is not
    // wiped.
    if (skeletonAnim && skeletonAnim->currentAnimationName(0) == "skill") skeletonAnim->clearTracks();
}

// Adding the same amount to each renderer keeps the order among the monkey's own parts. Calls add
// up: raising by 1 and then by 5 raises by 6.
void Monkey::raiseSorting(int by) {
    for (auto* r : gameObject().getComponentsInChildren<engine::Renderer>(true)) r->sortingOrder += by;
}

void Monkey::frontSortingLayer() { raiseSorting(1); }

void Monkey::setSortingLayer(int layerNumber) { raiseSorting(layerNumber); }

std::string Monkey::currentAnimation() const {
    return skeletonAnim ? skeletonAnim->currentAnimationName(0) : std::string();
}

void Monkey::update() {
    if (!skeletonAnim) return;
    if (!shootingTree)
        if (auto* t = engine::SceneManager::findWithTag("ShootingTree")) shootingTree = t->getComponent<ShootingTree>();
    std::string anim = currentAnimation();
    float dt = engine::Time::deltaTime();
    switch (state) {
        case MonkeyState::IDLE:
            if (anim != "idle_01" && anim != "wing_00" && anim != "idle_02")
                skeletonAnim->setAnimation(0, "idle_01", true);
            if (!idleVariationRunning) startSequence(idleVariation());
            break;
        case MonkeyState::SHOT:
            faceOnBand();
            break;
        case MonkeyState::THOW: {
            lookAhead();
            thowTime += dt;
            // About ten times a second the flight leaves a mark on the tree's line and a sample
            // for the landing.
            if (thowTime > 0.1f) {
                if (shootingTree) shootingTree->drawMovingLine(transform().position());
                sampleFlight();
                thowTime = 0;
            }
            if (monkeyType == MonkeyType::Gorilla && skillInUse()) {
                // The plunging gorilla falls upright.
                transform().setRotation(transform().localScale().y > 0 ? 0.0f : 180.0f);
            } else if (rigidbody) {
                // The monkey points along its velocity; at a standstill there is no direction, so
                // the last rotation stays.
                Vec2 v = rigidbody->velocity();
                if (v.sqrLength() > 0) transform().setRotation(engine::angleDegrees(v));
            }
            flightLook();
            break;
        }
        case MonkeyState::COLL:
            // Leaving takes both a low speed and a full second since the landing, so a monkey that
            // halts briefly on impact stays. The gorilla has its own stop check.
            if (rigidbody && rigidbody->velocity().length() < exitSpeedCut && monkeyType != MonkeyType::Gorilla &&
                isWait1Second)
                exit();
            // exit may have changed the state already, and then the landing look must not replace
            // the exit look.
            if (state == MonkeyState::COLL) impactLook();
            break;
        case MonkeyState::EXIT: {
            // The turn lasts half a second at twice exitRotDir per second, so it covers exactly
            // that angle: 90 turns at 180 degrees a second. After it the monkey grows by three
            // quarters of its size per second until its scale vector reaches length 10.
            if (isExitRot) {
                transform().rotate(exitRotDir * dt * 2);
            } else {
                Vec3 s = transform().localScale();
                if (exitRotDir != 0 && s.length() < 10) transform().setLocalScale(s + s * (dt * 0.75f));
            }
            break;
        }
    }
}

// Flying, braced and skill clips are left to play on; anything else, such as the band pose after
// the throw, gives way to a flying loop. The Hylobatidae has a separate loop once its skill is
// used.
void Monkey::flightLook() {
    std::string anim = currentAnimation();
    if (anim == "wing_01" || anim == "wing_02" || anim == "skill") return;
    if (monkeyType == MonkeyType::Hylobatidae) {
        if (anim != "wing_01_02") skeletonAnim->setAnimation(0, skillInUse() ? "wing_01_02" : "wing_01", true);
    } else if (!(monkeyType == MonkeyType::Lemur && skillInUse())) {
        skeletonAnim->setAnimation(0, "wing_01", true);
    }
}

void Monkey::impactLook() {
    std::string anim = currentAnimation();
    if (monkeyType == MonkeyType::Hylobatidae && skillInUse()) {
        if (anim == "wing_01_02" || anim == "skill" || anim == "wing_01" || anim == "wing_02" || anim.empty())
            skeletonAnim->setAnimation(0, "wing_02_02", false);
    } else if (monkeyType == MonkeyType::Lemur) {
        // The Lemur's skill clip is left running here, so a spin begun in the air is still shown
        // after the landing; skillEnding sets the landing pose afterwards.
        if (anim == "wing_01" || anim.empty()) skeletonAnim->setAnimation(0, "wing_02", false);
    } else if (anim != "wing_02" && anim != "wing_02_02") {
        skeletonAnim->setAnimation(0, "wing_02", false);
    }
}

// Bracing before a hit: the same looks as landing, except that the gibbon after its skill
// only switches to its own brace.
void Monkey::braceLook() {
    // The wing_02 clip set below is more than a look: the skills test for it and hold back their
    // special part once the monkey is braced.
    std::string anim = currentAnimation();
    if (monkeyType == MonkeyType::Hylobatidae && skillInUse()) {
        if (anim != "wing_02_02") skeletonAnim->setAnimation(0, "wing_02_02", false);
    } else if (monkeyType == MonkeyType::Lemur) {
        if (anim == "wing_01" || anim.empty()) skeletonAnim->setAnimation(0, "wing_02", false);
    } else if (anim != "wing_02" && anim != "wing_02_02") {
        skeletonAnim->setAnimation(0, "wing_02", false);
    }
}

// The flag goes up before the first wait, so update does not start another variation every frame.
// The first wait lasts about 1 to 15 seconds, and the monkey may have left the idle state by its
// end, hence the check.
engine::Sequence Monkey::idleVariation() {
    idleVariationRunning = true;
    co_await engine::waitSeconds(engine::Random::range(10, 150) / 10.0);
    if (state == MonkeyState::IDLE && skeletonAnim && currentAnimation() != "wing_00") {
        skeletonAnim->setAnimation(0, "idle_02", false);
        skeletonAnim->addAnimation(0, "idle_01", true, 0);
    }
    co_await engine::waitSeconds(3.0);
    idleVariationRunning = false;
}

// Aims the monkey from where it is held toward the tree's rest point. Held at (-3, 0) from that
// point it aims right at 0 degrees with y scale positive; held at (3, 0) it aims left at 180
// degrees, and a negative y scale keeps it from hanging upside down.
void Monkey::faceOnBand() {
    Vec3 rest = shootingTree ? shootingTree->restPoint() : transform().position();
    Vec3 toRest = rest - transform().position();
    Vec3 dir = toRest.normalized();
    engine::Transform& t = transform();
    Vec3 s = t.localScale();
    bool rotate = true;
    // At the rest point there is no direction to aim in, so the monkey takes the tree's facing and
    // the rotation becomes 0.
    if (toRest.sqrLength() < 1e-10f) {
        s.x = std::fabs(s.x) * sign(defaultScale);
        s.y = std::fabs(s.y);
    } else if (dir.x > 0) {
        if (defaultScale < 0) {
            s.x = std::fabs(s.x);
            s.y = std::fabs(s.y);
        } else if (defaultScale > 0 && s.y < 0) {
            s.y = -s.y;
        }
    } else if (dir.x < 0) {
        if (defaultScale < 0) {
            s.x = std::fabs(s.x);
            s.y = -std::fabs(s.y);
        } else if (defaultScale > 0 && s.y > 0) {
            s.y = -s.y;
        }
    } else {
        // Straight above or below the rest point neither side applies, so scale and rotation stay
        // as they were.
        rotate = false;
    }
    t.setLocalScale(s);
    if (rotate) t.setRotation(dir.sqrLength() > 0 ? engine::angleDegrees(dir.xy()) : 0.0f);
    if (currentAnimation() != "wing_00") skeletonAnim->setAnimation(0, "wing_00", true);
}

void Monkey::lookAhead() {
    if (!collider) return;
    engine::Physics2D& physics = engine::Physics2D::of(gameObject().scene());
    float r = collider->radius() * transform().localScale().x;
    Vec2 o = engine::rotateDegrees({0, r}, transform().rotation());
    Vec2 heading = engine::rotateDegrees({1, 0}, transform().rotation());
    Vec2 p = transform().position().xy();
    // Each ray looks past the monkeys, the tree, split-off bodies and bonus pick-ups (the
    // monkey's own rim among them) to the first thing it would land against.
    for (Vec2 from : {p + o, p - o}) {
        for (const auto& hit : physics.queryRayAll(from, heading, 1.0f)) {
            if (isSeeThroughTag(hit.collider->gameObject().tag)) continue;
            braceLook();
            break;
        }
    }
}

void Monkey::fixedUpdate() {
    StageManager* stage = StageManager::getInstance();
    if (!stage || stage->windPower == 0 || !rigidbody) return;
    // The wind is scaled by the physics step: a wind of 50 at a step of 0.02 gives a force of 1.
    rigidbody->addForce(stage->v2Wind * engine::Time::fixedDeltaTime());
}

void Monkey::onCollisionEnter(const engine::Collision2D& c) {
    if (state == MonkeyState::IDLE || state == MonkeyState::EXIT) return;
    engine::GameObject& other = *c.gameObject;
    Vec2 point = c.contacts.empty() ? transform().position().xy() : c.contacts.front();
    // This part runs for the first contact of a throw only, since setState leaves THOW at once.
    // Later contacts go straight to the damage below.
    if (state == MonkeyState::THOW) {
        setState(MonkeyState::COLL);
        firstContact_ = point;
        if (auto* sound = SoundManager::getInstance()) sound->usingEffectSound(EffectSound::CrashMonkey, other.tag);
        if (shootingTree) {
            // Both samples are needed to finish the line, so a monkey that lands very soon after
            // the throw skips this.
            if (!(sendPosition == Vec3{}) && !(sendPositionDist == Vec3{})) {
                float L = Vec3::distance(sendPosition, Vec3{point.x, point.y, 0});
                if (monkeyType == MonkeyType::Nasalis && skillInUse()) {
                    shootingTree->drawMovingLine(transform().position());
                    shootingTree->endSubMovingLine(0);
                } else if (monkeyType == MonkeyType::Gorilla && skillInUse()) {
                    shootingTree->drawMovingLine(sendPosition + Vec3{0, -1, 0} * L);
                } else {
                    // The line is carried on in its last direction as far as the contact is away:
                    // from (5, 2), heading right, with the contact 0.3 away, it ends at (5.3, 2).
                    // If that point is more than 2 units from the monkey, the monkey's own place
                    // is used.
                    Vec3 e = sendPosition + sendPositionDist.normalized() * L;
                    if (Vec3::distance(e, transform().position()) > 2) e = transform().position();
                    shootingTree->drawMovingLine(e);
                    shootingTree->endMovingLine();
                }
            }
            shootingTree->setCurMonkey(shootingTree->getCurMonkeyIndex() + 1);
            // Zero marks the samples as empty again.
            sendPosition = {};
            sendPositionDist = {};
        }
    }

    // Everything the monkey lands against within reach takes part of the blow; the struck
    // object lies exactly opposite (a half turn), so it only takes its own contact damage.
    float damage = c.relativeVelocity.length() * 0.5f;
    if (collider) {
        engine::Physics2D& physics = engine::Physics2D::of(gameObject().scene());
        Vec3 me = transform().position();
        Vec3 struck = other.transform().position();
        for (engine::Collider2D* hit : physics.queryCircle(me.xy(), collider->radius() + 0.05f)) {
            engine::GameObject& g = hit->gameObject();
            Vec2 a = (struck - me).xy();
            Vec2 b = (me - g.transform().position()).xy();
            // With the struck object right below, a points to 270 degrees. A brick right above
            // gives b the same angle, so the turn is 0 and it takes damage. Where two centres
            // coincide there is no angle, and the turn counts as 0.
            float turn = engine::wrapDegrees(engine::angleDegrees(b) - engine::angleDegrees(a));
            if (a.sqrLength() == 0 || b.sqrLength() == 0) turn = 0;
            if (turn > 60.0f) continue;
            if (auto* brick = g.getComponent<Brick>())
                brick->addDamage(damage);
            else if (auto* target = g.getComponent<Target>())
                target->addDamage(damage);
        }
    }
    if (other.tag == "DestroyObject") exit();
    if (trail) trail->emitting = false;
    if (!other.getComponent<Brick>() && c.relativeVelocity.length() > 5)
        if (auto* fx = EffectPool::getInstance()) fx->usingNormalEffect(point);
}

void Monkey::onTriggerEnter(engine::Collider2D& other) {
    engine::GameObject& g = other.gameObject();
    // A bonus already waiting to be destroyed is passed over, so touching it again does not
    // collect it twice.
    if (g.tag == "BonusObject" && !g.destroyRequested()) collectBonus(g);
}

void Monkey::onDestroy() {
    // The tree takes what it needs here, while the monkey's fields can still be read.
    if (shootingTree) shootingTree->keepRecord(*this);
}

void Monkey::exit() { startSequence(exitSequence()); }

engine::Sequence Monkey::exitSequence() {
    // A second call finds EXIT and stops here, so several causes for leaving at once start only
    // one exit.
    if (state != MonkeyState::COLL && state != MonkeyState::IDLE) co_return;
    state = MonkeyState::EXIT;
    if (rigidbody) {
        // A monkey leaving from the idle state is still kinematic from awake and could not fall
        // away later.
        if (rigidbody->isKinematic()) rigidbody->setKinematic(false);
        rigidbody->setConstraints(7);
    }
    // From here on the leaving monkey touches nothing.
    for (auto* col : gameObject().getComponentsInChildren<engine::Collider2D>(true)) col->setEnabled(false);
    engine::Transform& t = transform();
    float a = engine::wrapDegrees(t.rotation());
    float base = defaultScale > 0 ? 360.0f : 180.0f;
    // b is the turn that brings the monkey upright, and exitRotDir takes the shorter way round.
    // With a tree facing right and y scale positive, rotation 300 gives 60, so it turns on by 60;
    // rotation 90 gives 270, so it turns back by 90.
    float b = t.localScale().y > 0 ? base - a : base - a + 180.0f;
    isExitRot = true;
    exitRotDir = b < 180 ? b : -(360 - b);
    co_await engine::waitSeconds(0.5);

    {
        engine::Physics2D& physics = engine::Physics2D::of(gameObject().scene());
        Vec3 me = t.position();
        for (engine::Collider2D* hit : physics.queryCircle(me.xy(), 1.0f)) {
            engine::GameObject& g = hit->gameObject();
            if (&g == &gameObject()) continue;
            engine::Rigidbody2D* body = hit->attachedRigidbody();
            if (!body) continue;
            Vec2 d = (g.transform().position() - me).xy();
            // Measured from straight up, bodies within 60 degrees on either side get a small push
            // away. One right above gives 0 and is pushed; one directly to the right gives 270 and
            // is not.
            float fromUp = engine::wrapDegrees(engine::angleDegrees(d) - 90.0f);
            if (fromUp < 60.0f || fromUp > 300.0f) body->setVelocity(body->velocity() + d.normalized() * 1.2f);
        }
    }
    for (auto* r : gameObject().getComponentsInChildren<engine::Renderer>(true)) r->setSortingLayerName("MonkeyExit");
    if (skeletonAnim) {
        std::string anim = currentAnimation();
        // The Baby type's clip is named differently from the others', so either name counts as
        // already playing.
        if (anim != "escpe" && anim != "escape") {
            skeletonAnim->clearTrack(0);
            skeletonAnim->setAnimation(0, monkeyType == MonkeyType::Baby ? "escape" : "escpe", false);
        }
    }
    isExitRot = false;
    // update takes 0 as a sign not to grow the monkey, so a turn of exactly 0 becomes a tiny one.
    if (exitRotDir == 0) exitRotDir = 0.01f;
    if (rigidbody) rigidbody->setConstraints(0);

    bool up = t.localScale().y > 0, treeRight = defaultScale > 0;
    t.setLocalRotation(up != treeRight ? 180.0f : 0.0f);
    int k = engine::Random::range(-10, 10);
    // The lower bound holds even for a speed under 1, which would otherwise turn the range round.
    // With speed 12 the jump starts upward at 1 to 12, and the stronger gravity then pulls it
    // down.
    float s = engine::Random::range(1.0f, std::max(1.0f, speed));
    if (rigidbody) {
        rigidbody->setVelocity({static_cast<float>(k), s});
        rigidbody->setGravityScale(6);
    }
    if (defaultScale != 0 && k != 0) {
        bool facesRight = up == treeRight;
        // The monkey is mirrored when it would jump backwards: facing right with k at -4 it is
        // flipped, with k at 4 it is not.
        if ((k > 0) != facesRight) {
            Vec3 sc = t.localScale();
            t.setLocalScale({-sc.x, sc.y, 1});
        }
    }
    frontSortingLayer();
    if (StageManager* stage = StageManager::getInstance(); stage && !isWait1Second)
        stage->exitMonkey(idOf(gameObject()));
    // Three seconds leave time for the jump and the growth to be seen before the object goes.
    co_await engine::waitSeconds(3.0);
    gameObject().scene().destroy(gameObject());
}

}  // namespace canopy
