#pragma once
// A polyline drawn as a strip. Positions are world points when useWorldSpace, else local to
// the object. The width goes linearly from startWidth to endWidth along the length, and so
// does the colour. With a texture, Tile mode repeats it along the line: at distance d from
// the first point u = d / startWidth * textureScale.x + textureOffset.x (one tile is as long
// as the line is wide at its start, so a dash pattern keeps its shape); scrolling the offset
// makes the dashes run. Stretch mode spreads one copy over the whole length.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/StripBuilder.h"

namespace engine {

enum class LineTextureMode { Tile, Stretch };

class LineRenderer : public Renderer {
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    Sprite texture;
    LineTextureMode textureMode = LineTextureMode::Tile;
    Vec2 textureScale{1, 1};
    Vec2 textureOffset{0, 0};

    void setColor(Color c) { startColor = endColor = c; }
    void setWidth(float w) { startWidth = endWidth = w; }
    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPosition(int index, Vec3 p) {
        if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = p;
    }

    // The strip points (world positions, widths, colours, u) for the current settings.
    std::vector<StripPoint> stripPoints() const;
    void collectWorld(DrawList& out, const RenderContext& context) override;
};

}  // namespace engine
