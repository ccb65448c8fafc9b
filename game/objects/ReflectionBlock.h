#pragma once
// A row of bouncing pads built by the map builder: one box collider covering every pad. The
// bounce itself is the pads' physics material; the block tames a repeated low bounce of the
// same object and caps every rebound speed.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace canopy {

class Spring;

class ReflectionBlock : public engine::Component {
public:
    static constexpr float kMaxSpeed = 10;
    static constexpr float kRepeatDamping = 0.667f;

    void addColliderComponent();
    void onCollisionEnter(const engine::Collision2D& collision) override;
    const std::vector<engine::Ref<Spring>>& springs() const { return springs_; }
    const std::string& getCollObjectName() const { return collObjectName; }

private:
    std::vector<engine::Ref<Spring>> springs_;
    std::string collObjectName;
};

}  // namespace canopy
