/*
 * Runs one small monkey through three phases: flight, contact and leaving. During flight update
 * turns the body along its velocity, extends its trail and looks ahead for things to brace
 * against. The first contact, with a launcher present, sets isOnColl, which ends that branch for
 * good and starts a one-second timer. Once the timer has run out and the body is nearly still,
 * update calls exit. The exit sequence and update then share exitRotDir and isExitRot: the
 * sequence sets them and update turns or grows the monkey by them.
 */
#include "game/monkeys/SubCercopithecus.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "game/manager/GameManager.h"
#include "game/manager/SoundManager.h"
#include "game/manager/StageManager.h"
#include "game/monkeys/Monkey.h"
#include "game/objects/Brick.h"
#include "game/objects/EffectPool.h"
#include "game/objects/ShootingTree.h"

namespace canopy {

using engine::Vec2;
using engine::Vec3;

// Its parts are found as soon as it is made: born during a frame, it flies its first physics
// steps before it starts, and a block it meets there is its first contact like any other.
void SubCercopithecus::awake() {
    skeletonAnim = gameObject().getComponentInChildren<engine::SkeletonAnimation>(true);
    if (auto* t = engine::SceneManager::findWithTag("ShootingTree")) shootingTree = t->getComponent<ShootingTree>();
    rigidbody = getComponent<engine::Rigidbody2D>();
    collider = getComponent<engine::CircleCollider2D>();
}

void SubCercopithecus::start() {
    if (shootingTree) shootingTree->drawSubMovingLines(index, transform().position());
    startSequence(joinMonkeyLayer());
}

// Half a second on its own layer keeps it clear of its parent while they part.
engine::Sequence SubCercopithecus::joinMonkeyLayer() {
    co_await engine::waitSeconds(0.5);
    gameObject().layer = engine::LayerMask::kMonkey;
    // The colliders have to take up the new layer, so this must follow the assignment above.
    for (auto* c : gameObject().getComponents<engine::Collider2D>()) c->refreshFilter();
}

bool SubCercopithecus::playing(const char* name) const {
    return skeletonAnim && skeletonAnim->currentAnimationName(0) == name;
}

// Casts two parallel rays 1.5 units along the heading, from the two sides of the circle, so
// something that would only graze the body is seen too. One hit that is not see-through is enough
// to start the bracing animation.
void SubCercopithecus::datwRays() {
    if (!collider || !skeletonAnim) return;
    engine::Physics2D& physics = engine::Physics2D::of(gameObject().scene());
    Vec2 o = engine::rotateDegrees({0, collider->radius()}, transform().rotation());
    Vec2 heading = engine::rotateDegrees({1, 0}, transform().rotation());
    Vec2 p = transform().position().xy();
    for (Vec2 from : {p + o, p - o}) {
        for (const auto& hit : physics.queryRayAll(from, heading, 1.5f)) {
            if (isSeeThroughTag(hit.collider->gameObject().tag)) continue;
            if (!playing("wing_02")) skeletonAnim->setAnimation(0, "wing_02", false);
            break;
        }
    }
}

void SubCercopithecus::update() {
    float dt = engine::Time::deltaTime();
    if (!isOnColl) {
        datwRays();
        // Runs after the look-ahead, so the flying loop does not replace a brace that has just
        // begun.
        if (skeletonAnim && !playing("wing_01") && !playing("wing_02")) skeletonAnim->setAnimation(0, "wing_01", true);
        thowTime += dt;
        if (thowTime > 0.1f) {
            Vec3 pos = transform().position();
            if (shootingTree) shootingTree->drawSubMovingLines(index, pos);
            thowTime = 0;
            // A zero sendPosition means no sample yet, so the step between samples is known from
            // the second sample on.
            if (!(sendPosition == Vec3{})) sendPositionDist = pos - sendPosition;
            sendPosition = pos;
        }
        if (rigidbody) {
            Vec2 v = rigidbody->velocity();
            // A body at rest has no direction, so it keeps its last rotation.
            if (v.sqrLength() > 0) transform().setRotation(engine::angleDegrees(v));
        }
        return;
    }
    // When the monkey is already upright exitRotDir stays 0 while it leaves, so isExitRot is
    // tested as well to keep the exit from starting again.
    if (rigidbody && rigidbody->velocity().length() < 0.2f && exitRotDir == 0 && !isExitRot && isWait1Second) exit();
    if (exitRotDir != 0) {
        if (isExitRot) {
            transform().rotate(exitRotDir * dt * 2);
        } else {
            Vec3 s = transform().localScale();
            transform().setLocalScale(s + s * (dt * 0.75f));
        }
    }
}

void SubCercopithecus::fixedUpdate() {
    StageManager* stage = StageManager::getInstance();
    GameManager* gm = GameManager::existing();
    if (!stage || !gm || gm->getGameMode() != GameMode::Wind || stage->windPower == 0 || !rigidbody) return;
    rigidbody->addForce(stage->v2Wind * engine::Time::fixedDeltaTime());
}

void SubCercopithecus::onCollisionEnter(const engine::Collision2D& c) {
    Vec2 point = c.contacts.empty() ? transform().position().xy() : c.contacts.front();
    if (!isOnColl && shootingTree) {
        if (!(sendPosition == Vec3{}) || !(sendPositionDist == Vec3{})) {
            // Ends the trail on the flight line at the contact's distance, not at the contact
            // itself. With the last sample at (2, 0), a last step of (0.5, 0) and a contact at
            // (2.3, 0.4), the distance is 0.5 and the trail ends at (2.5, 0).
            float L = Vec3::distance(sendPosition, Vec3{point.x, point.y, 0});
            shootingTree->drawSubMovingLines(index, sendPosition + sendPositionDist.normalized() * L);
            shootingTree->endSubMovingLine(index);
        }
        startSequence(doneTimer());
        if (auto* sound = SoundManager::getInstance()) sound->usingEffectSound(EffectSound::CrashMonkey);
        isOnColl = true;
    }
    if (skeletonAnim && !playing("wing_02")) skeletonAnim->setAnimation(0, "wing_02", false);
    if (!c.gameObject->getComponent<Brick>() && c.relativeVelocity.length() > 5)
        if (auto* fx = EffectPool::getInstance()) fx->usingNormalEffect(point);
}

engine::Sequence SubCercopithecus::doneTimer() {
    co_await engine::waitSeconds(1.0);
    isWait1Second = true;
}

void SubCercopithecus::onTriggerEnter(engine::Collider2D& other) {
    engine::GameObject& g = other.gameObject();
    // A pick-up already marked for destruction is passed over, so it is not collected twice.
    if (g.tag == "BonusObject" && !g.destroyRequested()) collectBonus(g);
}

void SubCercopithecus::animationPause() {
    if (skeletonAnim) skeletonAnim->timeScale = 0;
}

void SubCercopithecus::animationResume() {
    if (skeletonAnim) skeletonAnim->timeScale = 1;
}

void SubCercopithecus::exit() { startSequence(exitSequence()); }

engine::Sequence SubCercopithecus::exitSequence() {
    if (exitRotDir != 0) co_return;  // already leaving
    if (rigidbody && rigidbody->isKinematic()) rigidbody->setKinematic(false);
    for (auto* r : gameObject().getComponentsInChildren<engine::Renderer>(true)) r->setSortingLayerName("MonkeyExit");
    for (auto* col : gameObject().getComponentsInChildren<engine::Collider2D>(true)) col->setEnabled(false);
    if (rigidbody) rigidbody->setConstraints(engine::Rigidbody2D::kFreezeAll);
    engine::Transform& t = transform();
    float a = engine::wrapDegrees(t.rotation());
    // The shortest turn to upright, or to 180 degrees when the y scale is negative. At 30 degrees
    // c is 330 and the turn is -30; flipped, c is 510 and the turn is 150, ending at 180. Update
    // applies it at twice the rate per second, which completes it in the half second below.
    float c = t.localScale().y > 0 ? 360 - a : 360 - a + 180;
    exitRotDir = c < 180 ? c : -(360 - c);
    isExitRot = true;
    co_await engine::waitSeconds(0.5);

    Vec3 me = t.position();
    for (engine::Collider2D* hit : engine::Physics2D::of(gameObject().scene()).queryCircle(me.xy(), 1.0f)) {
        engine::Rigidbody2D* body = hit->attachedRigidbody();
        if (!body || &hit->gameObject() == &gameObject()) continue;
        Vec2 d = (hit->gameObject().transform().position() - me).xy();
        // Angle from straight up, so bodies within 60 degrees either side are pushed. One at the
        // upper right (45 degrees) gives 315 and is pushed; one level on the right gives 270 and
        // is not.
        float fromUp = engine::wrapDegrees(engine::angleDegrees(d) - 90.0f);
        if (fromUp < 60.0f || fromUp > 300.0f) body->setVelocity(body->velocity() + d.normalized() * 1.2f);
    }
    if (skeletonAnim) {
        if (!playing("escpe")) skeletonAnim->clearTrack(0);
        skeletonAnim->setAnimation(0, "escpe", false);
    }
    isExitRot = false;
    // Zero would read as not leaving: update would skip the growth and could call exit again.
    if (exitRotDir == 0) exitRotDir = 0.01f;
    // The freeze must be lifted for the velocity and gravity below to move the body.
    if (rigidbody) rigidbody->setConstraints(0);
    t.setLocalRotation(t.lossyScale().y > 0 ? 0.0f : 180.0f);
    int k = engine::Random::range(-10, 10);
    int m = engine::Random::range(1, 8);
    if (rigidbody) {
        rigidbody->setVelocity({static_cast<float>(k), static_cast<float>(m)});
        rigidbody->setGravityScale(6);
    }
    bool up = t.localScale().y > 0;
    // Mirrors the monkey to face the way it hops; turned by 180 degrees its sides are swapped,
    // hence the opposite sign.
    if ((up && k < 0) || (!up && k > 0)) {
        Vec3 s = t.localScale();
        t.setLocalScale({-s.x, s.y, 1});
    }
    co_await engine::waitSeconds(3.0);
    if (auto* body = rigidbody.get()) gameObject().scene().destroy(*body);
    gameObject().setActive(false);
}

}  // namespace canopy
