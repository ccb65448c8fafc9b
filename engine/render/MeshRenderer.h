#pragma once
// Draws triangle lists given in the object's local space, set by the owner each frame (a
// skeletal animation poses its parts this way). Each item is drawn in the renderer's sorting
// layer with order sortingOrder + item.order; items of equal order keep the list's order.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    std::vector<DrawItem> items;
    Color tint{1, 1, 1, 1};  // multiplies every vertex colour

    void collectWorld(DrawList& out, const RenderContext& context) override;
};

}  // namespace engine
