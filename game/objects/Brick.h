#pragma once
// A destructible block of ice, wood or stone: loses hit points from impacts, shows damage
// stages, loosens its joints as it weakens, breaks with debris and a score, and pushes itself
// away from free bodies that strike it.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class HingeJoint2D;
class Rigidbody2D;
class SpriteRenderer;
struct Collision2D;
}  // namespace engine

namespace canopy {

class Brick : public engine::Component {
public:
    float health = 1;
    int score = 0;
    std::array<engine::Sprite, 2> sprites{};
    engine::Sprite iceSprite{};

    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;
    void onCollisionEnter(const engine::Collision2D& collision) override;
    void onTriggerEnter(engine::Collider2D& other) override;

    void addDamage(float damage);
    void setHp(float hp) { health = hp; }
    float getHp() const { return health; }
    float getMaxHealth() const { return maxHealth; }
    const std::string& materialTag() const { return tag; }
    void changeIce();
    void cutGroundJoint();
    void onColliderAndRigidbody();

    // The damage model shared with targets: the impact of a contact on `self`.
    static float impactOf(const engine::Collision2D& collision, const engine::Rigidbody2D& self, bool groundRule,
                          bool reflectionRule);

private:
    void weakenAndShowDamage();
    int shapeIndex() const;
    void showSprite(const engine::Sprite& s);

    float maxHealth = 1;
    std::string tag;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::Rigidbody2D* rigidbody = nullptr;
    // Hinges are added by the map builder after the block exists; looked up again when the
    // object's component list changes.
    std::vector<engine::HingeJoint2D*> hinges_;
    std::size_t componentCount_ = 0;
};

// Collecting a bonus pick-up, shared by blocks, targets and monkeys.
void collectBonus(engine::GameObject& bonus);

}  // namespace canopy
