/*
 * Turns a sprite and its object's transform into a textured quad in world space. makeItem() builds
 * the quad; collectWorld() queues it for drawing and bounds() measures it, so the box follows
 * rotation. size() works from the scale alone.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

Vec2 SpriteRenderer::size() const {
    Vec3 s = transform().lossyScale();
    Vec2 w = sprite.worldSize();
    return {std::fabs(w.x * s.x), std::fabs(w.y * s.y)};
}

DrawItem SpriteRenderer::makeItem() const {
    DrawItem item;
    item.sortingLayer = sortingLayer();
    item.order = sortingOrder;
    item.texture = sprite.texture;
    Vec2 w = sprite.worldSize();
    // Puts the pivot at the local origin: 256 pixels at 128 per unit is 2 units wide, so pivot 0.5
    // gives x from -1 to 1.
    float x0 = -sprite.pivot.x * w.x, x1 = x0 + w.x;
    float y0 = -sprite.pivot.y * w.y, y1 = y0 + w.y;
    // Texture rows run top to bottom.
    float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    float vTop = flipY ? 1.0f : 0.0f, vBottom = 1.0f - vTop;
    Affine m = transform().localToWorld();
    auto v = [&](float x, float y, float u, float vv) { return Vertex{m.apply(Vec3{x, y, 0}).xy(), color, {u, vv}}; };
    item.vertices = {v(x0, y0, u0, vBottom), v(x1, y0, u1, vBottom), v(x1, y1, u1, vTop), v(x0, y1, u0, vTop)};
    item.indices = {0, 1, 2, 0, 2, 3};
    return item;
}

Rect SpriteRenderer::bounds() const {
    DrawItem item = makeItem();
    // Starting from a real corner keeps the world origin from stretching the box.
    float minX = item.vertices[0].position.x, maxX = minX;
    float minY = item.vertices[0].position.y, maxY = minY;
    for (const Vertex& v : item.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteRenderer::collectWorld(DrawList& out, const RenderContext&) {
    // A fully transparent sprite adds no item either.
    if (!sprite || color.a <= 0) return;
    out.world.push_back(makeItem());
}

}  // namespace engine
