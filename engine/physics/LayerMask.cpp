/*
 * Translates between layer names and numbers through one small table searched linearly, and builds
 * bit masks from names.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <utility>

namespace engine {

namespace {
constexpr std::array<std::pair<std::string_view, int>, 10> kNames{{
    {"Default", LayerMask::kDefault},
    {"TransparentFX", LayerMask::kTransparentFX},
    {"IgnoreRaycast", LayerMask::kIgnoreRaycast},
    {"UI", LayerMask::kUI},
    {"Ground", LayerMask::kGround},
    {"Reflection", LayerMask::kReflection},
    {"Monkey", LayerMask::kMonkey},
    {"Objects", LayerMask::kObjects},
    {"Target", LayerMask::kTarget},
    {"SubMonkey", LayerMask::kSubMonkey},
}};
}  // namespace

int LayerMask::nameToLayer(std::string_view name) {
    for (const auto& [n, layer] : kNames)
        if (n == name) return layer;
    return -1;
}

std::string LayerMask::layerToName(int layer) {
    for (const auto& [n, l] : kNames)
        if (l == layer) return std::string(n);
    return {};
}

// Ground (8) and Monkey (10) give 0x100 | 0x400 = 0x500. An unknown name becomes layer -1, for
// which bit() returns 0, so it leaves the mask unchanged.
int LayerMask::getMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) mask |= bit(nameToLayer(n));
    return mask;
}

}  // namespace engine
