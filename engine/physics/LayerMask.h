#pragma once
// Named object layers (GameObject::layer, 0..31) and masks of them.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kDefault = 0;
    static constexpr int kTransparentFX = 1;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;
    static constexpr int kGround = 8;
    static constexpr int kReflection = 9;
    static constexpr int kMonkey = 10;
    static constexpr int kObjects = 11;
    static constexpr int kTarget = 12;
    static constexpr int kSubMonkey = 13;
    static constexpr int kLayerCount = 32;

    // -1 for a name that is not a layer of the game.
    static int nameToLayer(std::string_view name);
    // "" for a layer without a name.
    static std::string layerToName(int layer);
    // Bit mask of the named layers; unknown names add nothing.
    static int getMask(std::initializer_list<std::string_view> names);
    static int getMask(std::string_view name) { return getMask({name}); }
    static constexpr int bit(int layer) {
        return layer >= 0 && layer < kLayerCount ? static_cast<int>(1u << static_cast<unsigned>(layer)) : 0;
    }
    static constexpr bool contains(int mask, int layer) { return (mask & bit(layer)) != 0; }
};

}  // namespace engine
