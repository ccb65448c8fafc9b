#pragma once
// Draws a sprite centred on its pivot at the object's transform. The drawn size is the
// sprite's world size times the transform's scale; a negative scale mirrors the picture.
// An empty sprite draws nothing.
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite s) : sprite(std::move(s)) {}

    Sprite sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;

    // Size in world units (absolute values of sprite size times lossy scale).
    Vec2 size() const;
    // Axis-aligned world bounds of the drawn quad.
    Rect bounds() const;

    void collectWorld(DrawList& out, const RenderContext& context) override;
    // The quad as it would be drawn (world positions), for tests and picking.
    DrawItem makeItem() const;
};

}  // namespace engine
