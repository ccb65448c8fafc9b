#pragma once
// One pad of a bouncing block. The pad's bounce rules come with the springs issue; for now a
// pad only carries the bouncy material its row's collider uses.
#include "engine/core/Component.h"
#include "engine/physics/PhysicsMaterial.h"

namespace canopy {

class Spring : public engine::Component {
public:
    engine::PhysicsMaterial material{0.3f, 0.9f};
};

}  // namespace canopy
