/*
 * Takes damage from collisions and direct calls, first on an optional vine layer and then on
 * health, and shows the state through numbered skins. When health runs out, a DestroyObject is hit
 * or the target leaves the stage view, it gives up its physics, reports to the stage and becomes
 * three bananas. These fly on curves to the TargetEndPosition marker, after which the object
 * destroys itself. The isSendUp flag separates the two lives: it makes the send-off happen once
 * and lets the per-frame update run.
 */
#include "game/objects/Target.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/camera/CameraPinchToZoom.h"
#include "game/manager/GameData.h"
#include "game/manager/StageManager.h"
#include "game/manager/StageUIManager.h"
#include "game/objects/Brick.h"

namespace canopy {

using engine::Random;
using engine::Vec3;

void Target::awake() {
    isSendUp = false;
    skeletonAnimation = gameObject().getComponentInChildren<engine::SkeletonAnimation>(true);
    rigidbody = getComponent<engine::Rigidbody2D>();
    collider = getComponent<engine::BoxCollider2D>();
    // The four banana pictures are the children named Banana0..Banana3.
    for (int i = 0; i < 4; ++i)
        if (engine::Transform* t = transform().find("Banana" + std::to_string(i)))
            getBananaSprites[i] = &t->gameObject();
    targetEndPosition = engine::SceneManager::find("TargetEndPosition");
}

void Target::start() {
    startSequence(idleAnimation());
    startSequence(screenCheck());
}

engine::Sequence Target::idleAnimation() {
    co_await engine::waitSeconds(2.0);
    while (true) {
        // sendUpTarget hides the mesh, so this ends the loop for good on its next pass.
        if (!skeletonAnimation || !skeletonAnimation->meshRendererEnabled()) co_return;
        skeletonAnimation->setAnimation(0, "box_ef", false);
        co_await engine::waitSeconds(15.0);
    }
}

engine::Sequence Target::screenCheck() {
    co_await engine::endOfFrame();
    co_await engine::nextPhysicsStep();
    co_await engine::waitSeconds(1.0);
    while (true) {
        // Leaving the view counts only in the PLAY state. A send-off that was refused is tried
        // again half a second later, because isSendUp is still false.
        if (isSendUp) co_return;
        if (engine::Camera::main()) {
            // Against the whole stage's view: zooming in must not collect what it crops.
            Vec3 v = CameraPinchToZoom::wholeStageViewportPoint(transform().position());
            bool outside = v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1;
            StageManager* stage = StageManager::getInstance();
            if (outside && stage && stage->getState() == StageManager::StageState::PLAY) sendUpTarget();
        }
        co_await engine::waitSeconds(0.5);
    }
}

int Target::skinNumber() const {
    if (!skeletonAnimation) return 0;
    try {
        // stoi throws on a name that doesn't start with a number; such a skin counts as 0.
        return std::stoi(skeletonAnimation->currentSkinName());
    } catch (...) {
        return 0;
    }
}

void Target::setSkinNumber(int n) {
    if (!skeletonAnimation) return;
    skeletonAnimation->setSkin(std::to_string(n));
    skeletonAnimation->setSlotsToSetupPose();
}

// Returns the damage left for health, or nothing when the hit ends here. With vineHp 4 and skin 5,
// a hit of 6 leaves -2: the skin falls back to 2, its number without the vine, and 2 is passed on.
std::optional<float> Target::vineAbsorb(float damage) {
    if (vineHp <= 0) return damage;
    vineHp -= damage;
    if (vineHp >= 0) return std::nullopt;  // the vine took the whole hit
    int n = skinNumber() - 3;
    float overflow = std::fabs(vineHp);
    vineHp = 0;
    if (n <= 0) return std::nullopt;  // the overflow is lost
    setSkinNumber(n);
    return overflow;
}

void Target::showDamageSkin() {
    // Above 9 the skin stays as it is, so light damage doesn't show.
    if (health <= 3)
        setSkinNumber(1);
    else if (health <= 9)
        setSkinNumber(2);
}

void Target::onCollisionEnter(const engine::Collision2D& c) {
    if (!rigidbody) return;
    engine::GameObject& other = *c.gameObject;
    GameData* data = GameData::getInstance();
    // Touching a DestroyObject skips vine and health. The curve control points are set first
    // because sendUpTarget builds on them; a target beyond the left edge gets them near the right
    // one.
    if (other.tag == "DestroyObject") {
        float w = GameData::StageW;
        for (auto& p : v3velocityPositon) {
            if (transform().position().x < -w)
                p = {w + static_cast<float>(Random::range(-2, 2)), 0, 0};
            else
                p = {static_cast<float>(Random::range(-2, 2)), static_cast<float>(Random::range(-2, 2)), 0};
        }
        sendUpTarget();
        return;
    }
    bool ground = other.tag == "GroundObject";
    if (!c.rigidbody && !ground) return;
    float impact = Brick::impactOf(c, *rigidbody, ground, false);
    // The threshold applies before the damage setting, so an impact of 0.4 is dropped even if the
    // setting would double it.
    if (impact < 0.5f) return;
    auto reaching = vineAbsorb(impact * (data ? data->DamagePersentSetting : 1.0f));
    if (!reaching) return;
    float damage = *reaching;
    health -= damage;
    if (health > 0) {
        if (!skeletonAnimation) return;
        showDamageSkin();
        // Extra push away from bodies that are neither bricks nor targets, on top of what physics
        // did. Damage 4 with factor 1 and mass 2 adds a speed of 4 * 0.3 / 2 = 0.6.
        if (c.rigidbody && !other.getComponent<Brick>() && !other.getComponent<Target>()) {
            Vec3 d = (transform().position() - other.transform().position()).normalized();
            float k = data ? data->BrickKnockbackSetting : 1.0f;
            rigidbody->setVelocity(rigidbody->velocity() +
                                   engine::Vec2{d.x, d.y} * (damage * 0.3f * k / rigidbody->mass()));
        }
        return;
    }
    Vec3 pos = transform().position();
    for (auto& p : v3velocityPositon) {
        int r1 = Random::range(-2, 2);
        if (pos.x < -GameData::StageW) {
            p = {static_cast<float>(r1), Random::range(-GameData::StageH, 0.0f), 0};
        } else {
            int r2 = Random::range(-1, 1);
            // The control point lies ahead along the impact, so the bananas first follow the hit:
            // a relative x speed of 12 shifts it by 6, one of 30 by the cap of 10.
            p = {pos.x + std::min(c.relativeVelocity.x * 0.5f, 10.0f) + static_cast<float>(r1),
                 pos.y + std::min(c.relativeVelocity.y * 0.5f, 6.0f) + static_cast<float>(r2), 0};
        }
    }
    sendUpTarget();
}

// Damage that comes without a collision: the damage setting and the knockback don't apply, and the
// control points keep their earlier values. A target with no health left ignores it.
void Target::addDamage(float damage) {
    if (damage < 0.5f || health <= 0) return;
    auto reaching = vineAbsorb(damage);
    if (!reaching) return;
    health -= *reaching;
    if (health <= 0) {
        sendUpTarget();
        return;
    }
    if (skeletonAnimation) showDamageSkin();
}

void Target::sendUpTarget() {
    StageManager* stage = StageManager::getInstance();
    // Several paths can end the target, also more than once; isSendUp lets only the first through,
    // so the stage is told once.
    if (!stage || !StageUIManager::getInstance() || !rigidbody || !collider || isSendUp) return;
    if (skeletonAnimation) skeletonAnimation->setMeshRendererEnabled(false);
    if (getBananaSprites[0]) getBananaSprites[0]->setActive(false);
    for (int i = 1; i < 4; ++i)
        if (getBananaSprites[i]) getBananaSprites[i]->setActive(true);
    engine::Scene& scene = gameObject().scene();
    scene.destroy(*collider);
    scene.destroy(*rigidbody);
    // With the references empty, later collision callbacks and onColliderAndRigidbody do nothing.
    collider.reset();
    rigidbody.reset();
    stage->getTargets(static_cast<int>(gameObject().instanceId()));
    v3startPosition = transform().position();
    // Half of each banana's own position is added, which spreads the three curves: a control x of
    // 4 and a banana at 6 give 7.
    for (int i = 0; i < 3; ++i)
        if (getBananaSprites[i + 1]) v3velocityPositon[i] += getBananaSprites[i + 1]->transform().position() * 0.5f;
    isSendUp = true;
}

void Target::update() {
    if (!isSendUp) return;
    // Curve time runs 1.2 times as fast as game time, so the end point at t = 1 comes after about
    // 0.83 s and the cleanup at 1.5 after 1.25 s.
    sendTime += engine::Time::deltaTime() * 1.2f;
    // The marker is read again each frame, so the curves still end on it if it moves during the
    // flight.
    if (!targetEndPosition) targetEndPosition = engine::SceneManager::find("TargetEndPosition");
    if (targetEndPosition) {
        engine::Transform& m = targetEndPosition->transform();
        engine::Vec2 r = engine::rotateDegrees(m.position().xy(), m.rotation());
        v3TargetUIPos = {r.x, r.y, m.position().z};
    }
    float t = sendTime;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* banana = getBananaSprites[i + 1].get();
        if (!banana) continue;
        // Quadratic Bezier from start over control point to marker; at t = 0.5 the weights are
        // 0.25, 0.5 and 0.25.
        Vec3 p =
            v3startPosition * ((1 - t) * (1 - t)) + v3velocityPositon[i] * (2 * t * (1 - t)) + v3TargetUIPos * (t * t);
        // A banana vanishes once it is at most 1 unit right of and 1 below the marker. At t = 1 it
        // sits exactly on it, so none is still visible at the cleanup.
        if (p.x <= v3TargetUIPos.x + 1 && p.y >= v3TargetUIPos.y - 1) {
            if (auto* sr = banana->getComponent<engine::SpriteRenderer>()) {
                sr->color.a = 0;
                sr->setEnabled(false);
            }
        } else {
            banana->transform().setPosition(p);
        }
    }
    if (sendTime > 1.5f) {
        if (skeletonAnimation) skeletonAnimation->setMeshRendererEnabled(false);
        gameObject().scene().destroy(gameObject());
    }
}

void Target::onColliderAndRigidbody() {
    if (collider) collider->setEnabled(true);
    if (rigidbody) rigidbody->setKinematic(false);
}

void Target::strongModeSetting() {
    GameData* data = GameData::getInstance();
    vineHp = data ? data->VineHP : 0;
    // Vine skins are the plain ones plus 3, which vineAbsorb takes off again: 2 becomes 5, and
    // anything from 7 up is held at 6.
    int n = skinNumber() + 3;
    setSkinNumber(n >= 7 ? 6 : n);
}

void Target::onDestroy() {
    // Detaching Mark children lets them outlive the target. The loop walks a copy because
    // setParent changes the child list.
    for (engine::Transform* c : std::vector<engine::Transform*>(transform().children()))
        if (c->gameObject().name == "Mark") c->setParent(nullptr);
}

void Target::onTriggerEnter(engine::Collider2D& other) {
    engine::GameObject& g = other.gameObject();
    // A bonus already waiting for its removal is passed over, so it isn't collected again.
    if (g.tag == "BonusObject" && !g.destroyRequested()) collectBonus(g);
}

}  // namespace canopy
