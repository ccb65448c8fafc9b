/*
 * Turns a list of positions into a textured strip for the draw list. stripPoints() derives width,
 * colour and texture coordinate from the distance travelled along the line, and collectWorld() has
 * StripBuilder make the triangles and queues them as one item.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

std::vector<StripPoint> LineRenderer::stripPoints() const {
    std::vector<StripPoint> pts;
    if (positions.size() < 2) return pts;
    Affine m = useWorldSpace ? Affine{} : transform().localToWorld();
    std::vector<Vec2> world;
    world.reserve(positions.size());
    for (const Vec3& p : positions) world.push_back(m.apply(p).xy());
    std::vector<float> dist(world.size(), 0.0f);
    for (std::size_t i = 1; i < world.size(); ++i) dist[i] = dist[i - 1] + Vec2::distance(world[i - 1], world[i]);
    float total = dist.back();
    for (std::size_t i = 0; i < world.size(); ++i) {
        // The share of length, not of index: points at x 0, 1 and 4 get 0, 0.25 and 1. A line
        // whose points coincide gets 0 throughout.
        float t = total > 0 ? dist[i] / total : 0.0f;
        StripPoint sp;
        sp.position = world[i];
        sp.width = startWidth + (endWidth - startWidth) * t;
        sp.color = lerp(startColor, endColor, t);
        if (textureMode == LineTextureMode::Tile) {
            // One tile is as long as the line's start width: at width 0.5, a point 2 units along
            // gets u 4 before scale and offset. The floor avoids dividing by zero.
            float tile = startWidth > 1e-6f ? startWidth : 1e-6f;
            sp.u = dist[i] / tile * textureScale.x + textureOffset.x;
        } else {
            sp.u = t * textureScale.x + textureOffset.x;
        }
        pts.push_back(sp);
    }
    return pts;
}

void LineRenderer::collectWorld(DrawList& out, const RenderContext&) {
    auto pts = stripPoints();
    if (pts.size() < 2) return;
    DrawItem item;
    item.sortingLayer = sortingLayer();
    item.order = sortingOrder;
    item.texture = texture.texture;
    item.repeat = texture.texture != 0;
    StripBuilder::append(pts, item);
    if (!item.vertices.empty()) out.world.push_back(std::move(item));
}

}  // namespace engine
