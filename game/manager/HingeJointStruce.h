#pragma once
// One hinge chain of the map tool: the object it hangs from and its links in order. The link
// list ends at the first empty slot.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace canopy {

struct HingeJointStruce {
    engine::Ref<engine::GameObject> startObject;
    std::vector<engine::Ref<engine::GameObject>> objects;
};

}  // namespace canopy
