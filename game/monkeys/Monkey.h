#pragma once
// The thrown projectile and the base of the species: waits in the queue, sits on the band,
// flies, hands the launcher to the next monkey at its first contact, damages what it lands
// against, reports itself done and leaves with a short escape.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec.h"
#include "game/manager/Enums.h"

namespace engine {
class Rigidbody2D;
class CircleCollider2D;
class TrailRenderer;
class SkeletonAnimation;
struct Collision2D;
}  // namespace engine

namespace canopy {

class ShootingTree;

class Monkey : public engine::Component {
public:
    enum class MonkeyState { IDLE = 0, SHOT, THOW, COLL, EXIT };

    float speed = 5;
    MonkeyType monkeyType = MonkeyType::Baby;
    bool isPossibleSkil = false;
    float exitSpeedCut = 0.1f;

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision2D& collision) override;
    void onTriggerEnter(engine::Collider2D& other) override;

    void thow(engine::Vec3 velocity);
    void setState(MonkeyState s);
    MonkeyState getState() const { return state; }
    MonkeyType getType() const { return monkeyType; }
    bool getIsPossibleSkil() const { return isPossibleSkil; }
    bool getIsWait1Second() const { return isWait1Second; }
    virtual void usingSkil();
    void frontSortingLayer();
    void setSortingLayer(int layerNumber);
    void exit();
    engine::Sequence waitSkillAnimation();

protected:
    engine::Ref<engine::Rigidbody2D> rigidbody;
    engine::Ref<engine::CircleCollider2D> collider;
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<ShootingTree> shootingTree;
    engine::Ref<engine::SkeletonAnimation> skeletonAnim;
    MonkeyState state = MonkeyState::IDLE;

private:
    engine::Sequence colliderDelay();
    engine::Sequence doneTimer();
    engine::Sequence exitSequence();
    engine::Sequence idleVariation();
    void lookAhead();
    void faceOnBand();
    void playImpactLook();
    void raiseSorting(int by);
    std::string currentAnimation() const;

    float thowTime = 0;
    engine::Vec3 sendPosition{};
    engine::Vec3 sendPositionDist{};
    bool idleVariationRunning = false;
    float defaultScale = 1;
    bool isWait1Second = false;
    bool isExitRot = false;
    float exitRotDir = 0;
};

}  // namespace canopy
