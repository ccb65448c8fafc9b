#pragma once
// A row of bouncing pads built by the map builder: one box collider covering every pad.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace canopy {

class Spring;

class ReflectionBlock : public engine::Component {
public:
    void addColliderComponent();
    const std::vector<engine::Ref<Spring>>& springs() const { return springs_; }

private:
    std::vector<engine::Ref<Spring>> springs_;
};

}  // namespace canopy
