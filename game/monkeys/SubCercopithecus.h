#pragma once
// A small monkey split off the golden monkey: it flies, draws one of the launcher's two
// secondary trails, braces before impacts, hits things as an ordinary body, collects bonus
// pick-ups and leaves with a short escape, after which it is switched off (not destroyed).
// It reports nothing to the stage controller.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec.h"

namespace engine {
class Rigidbody2D;
class CircleCollider2D;
class SkeletonAnimation;
}  // namespace engine

namespace canopy {

class ShootingTree;

class SubCercopithecus : public engine::Component {
public:
    int index = 0;

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision2D& collision) override;
    void onTriggerEnter(engine::Collider2D& other) override;

    void exit();
    void datwRays();
    void animationPause();
    void animationResume();
    bool getIsOnColl() const { return isOnColl; }

private:
    engine::Sequence joinMonkeyLayer();
    engine::Sequence doneTimer();
    engine::Sequence exitSequence();
    bool playing(const char* name) const;

    float thowTime = 0;
    bool isWait1Second = false;
    bool isOnColl = false;
    engine::Ref<ShootingTree> shootingTree;
    engine::Ref<engine::SkeletonAnimation> skeletonAnim;
    engine::Vec3 sendPosition{};
    engine::Vec3 sendPositionDist{};
    engine::Ref<engine::Rigidbody2D> rigidbody;
    engine::Ref<engine::CircleCollider2D> collider;
    bool isExitRot = false;
    float exitRotDir = 0;
};

}  // namespace canopy
