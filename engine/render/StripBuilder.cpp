/*
 * Builds ribbon geometry in two passes: the first emits a left and right vertex per kept point,
 * the second joins neighbouring pairs into quads of two triangles. Output goes after whatever the
 * item already holds.
 */
#include "engine/render/StripBuilder.h"

#include <algorithm>

namespace engine {

namespace {
Vec2 leftNormal(Vec2 d) { return Vec2{-d.y, d.x}; }
}  // namespace

void StripBuilder::append(const std::vector<StripPoint>& in, DrawItem& item) {
    // Coincident neighbours have no direction; drop them.
    std::vector<StripPoint> pts;
    // Each point is compared with the last one kept, so the first of a coincident group supplies
    // width, colour and u.
    pts.reserve(in.size());
    for (const StripPoint& p : in)
        if (pts.empty() || (p.position - pts.back().position).sqrLength() > 1e-12f) pts.push_back(p);
    if (pts.size() < 2) return;

    // Indices count from the start of the item's vertices, so earlier strips shift this one.
    int base = static_cast<int>(item.vertices.size());
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 dirIn = i > 0 ? (pts[i].position - pts[i - 1].position).normalized() : Vec2{};
        Vec2 dirOut = i + 1 < n ? (pts[i + 1].position - pts[i].position).normalized() : Vec2{};
        Vec2 normal;
        float scale = 1;
        if (i == 0)
            normal = leftNormal(dirOut);
        else if (i + 1 == n)
            normal = leftNormal(dirIn);
        else {
            Vec2 nIn = leftNormal(dirIn), nOut = leftNormal(dirOut);
            Vec2 sum = nIn + nOut;
            if (sum.sqrLength() < 1e-8f)
                normal = nIn;  // the line doubles back
            else {
                normal = sum.normalized();
                float c = Vec2::dot(normal, nIn);
                // Dividing by the cosine of half the turn keeps the ribbon's width through the
                // corner: a 90 degree turn gives 1 / 0.707, about 1.41. The cap takes over beyond
                // 120 degrees.
                scale = std::min(1.0f / std::max(c, 1e-4f), 2.0f);
            }
        }
        Vec2 off = normal * (pts[i].width * 0.5f * scale);
        item.vertices.push_back({pts[i].position + off, pts[i].color, {pts[i].u, 0}});
        item.vertices.push_back({pts[i].position - off, pts[i].color, {pts[i].u, 1}});
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        int a = base + static_cast<int>(2 * i);
        item.indices.insert(item.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

}  // namespace engine
