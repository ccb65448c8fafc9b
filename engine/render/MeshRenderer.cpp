/*
 * Turns the owner's local-space items into world-space ones for the frame, working on copies so
 * the list can be drawn again unchanged.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

void MeshRenderer::collectWorld(DrawList& out, const RenderContext&) {
    if (items.empty()) return;
    Affine m = transform().localToWorld();
    for (const DrawItem& local : items) {
        if (local.vertices.empty()) continue;
        DrawItem item = local;
        item.sortingLayer = sortingLayer();
        // Orders add up: an item of order 2 under sortingOrder 10 is drawn at 12.
        item.order = sortingOrder + local.order;
        for (Vertex& v : item.vertices) {
            v.position = m.apply(Vec3{v.position}).xy();
            v.color = {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a};
        }
        out.world.push_back(std::move(item));
    }
}

}  // namespace engine
