#pragma once
// A banana bundle: takes damage like a block (optionally behind a vine), changes its look as it
// weakens, and is collected when its hit points run out, when it falls into a kill zone, when
// it leaves the screen during play, or when an item picks it; the collected bananas then fly
// to the HUD's counter and the target is removed.
#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec.h"

namespace engine {
class Rigidbody2D;
class BoxCollider2D;
class SkeletonAnimation;
struct Collision2D;
}  // namespace engine

namespace canopy {

class Target : public engine::Component {
public:
    float health = 10;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onCollisionEnter(const engine::Collision2D& collision) override;
    void onTriggerEnter(engine::Collider2D& other) override;

    void addDamage(float damage);
    void sendUpTarget();
    bool getIsSendUp() const { return isSendUp; }
    void onColliderAndRigidbody();
    void strongModeSetting();
    float getVineHp() const { return vineHp; }

private:
    engine::Sequence idleAnimation();
    engine::Sequence screenCheck();
    // Applies the vine to a hit: the damage that reaches the target, or nothing when the vine
    // absorbed it or its overflow was lost.
    std::optional<float> vineAbsorb(float damage);
    void setSkinNumber(int n);
    int skinNumber() const;
    void showDamageSkin();

    bool isSendUp = false;
    engine::Vec3 v3startPosition{};
    std::array<engine::Vec3, 3> v3velocityPositon{};
    engine::Vec3 v3TargetUIPos{};
    float sendTime = 0;
    std::array<engine::Ref<engine::GameObject>, 4> getBananaSprites{};
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Ref<engine::Rigidbody2D> rigidbody;
    engine::Ref<engine::BoxCollider2D> collider;
    engine::Ref<engine::GameObject> targetEndPosition;
    float vineHp = 0;
};

}  // namespace canopy
