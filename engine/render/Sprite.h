#pragma once
// A picture resource by name ("Sprites/Blocks/wood_srect"), with its natural size. Sprites are
// light values; the backend rasterises the picture at the size the screen needs when it is
// first drawn (and again when that size grows), so headless runs never load pixels.
#include <string>

#include "engine/render/DrawList.h"

namespace engine {

struct Sprite {
    std::string name;           // resource name, without extension
    TextureId texture = 0;      // 0: no sprite
    Vec2 pixelSize;             // natural size of the picture in pixels (from the SVG/PNG header)
    float pixelsPerUnit = 128;  // world size = pixelSize / pixelsPerUnit
    Vec2 pivot{0.5f, 0.5f};     // fraction of the size, (0,0) bottom-left
    explicit operator bool() const { return texture != 0; }
    Vec2 worldSize() const { return pixelSize / pixelsPerUnit; }
    bool operator==(const Sprite& o) const { return texture == o.texture; }
};

// Finds sprites by resource name. A missing resource yields an empty Sprite, so rules can test
// for absence.
class SpriteLibrary {
public:
    static Sprite get(const std::string& resourceName);
    static bool exists(const std::string& resourceName);
    // Resource name behind a texture id (the backend loads pixels by it).
    static const std::string& nameOf(TextureId id);
    static void clear();
};

}  // namespace engine
