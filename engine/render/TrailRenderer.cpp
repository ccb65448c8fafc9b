/*
 * Records timed positions in lateUpdate and turns them into a strip when the renderer collects
 * world items. Age is worked out afresh at collection from the stored times, so a trail keeps
 * fading and shrinking while the object stands still or has stopped emitting.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void TrailRenderer::start() {
    if (emitting) points_.push_back({transform().position().xy(), Time::time()});
}

// Points are stored oldest first, so the loop can stop at the first one still young enough.
void TrailRenderer::expire() {
    double now = Time::time();
    while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
}

void TrailRenderer::lateUpdate() {
    expire();
    if (!emitting) return;
    Vec2 p = transform().position().xy();
    if (points_.empty() || Vec2::distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, Time::time()});
}

std::vector<StripPoint> TrailRenderer::stripPoints() const {
    std::vector<StripPoint> pts;
    if (points_.empty()) return pts;
    double now = Time::time();
    auto at = [&](Vec2 pos, double t) {
        // Age runs from 0 at the object to 1 at expiry; with time 0.5, a point 0.25 s old gets
        // 0.5, and the default widths give 0.1. A time of zero would divide by zero, so it counts
        // as fully aged.
        float age = time > 0 ? std::clamp(static_cast<float>((now - t) / time), 0.0f, 1.0f) : 1.0f;
        StripPoint sp;
        sp.position = pos;
        sp.width = startWidth + (endWidth - startWidth) * age;
        sp.color = {startColor.r + (endColor.r - startColor.r) * age, startColor.g + (endColor.g - startColor.g) * age,
                    startColor.b + (endColor.b - startColor.b) * age, startColor.a + (endColor.a - startColor.a) * age};
        sp.u = age;
        return sp;
    };
    for (const Point& p : points_) pts.push_back(at(p.position, p.time));
    // The head follows the object between recorded points.
    if (emitting) pts.push_back(at(transform().position().xy(), now));
    return pts;
}

void TrailRenderer::collectWorld(DrawList& out, const RenderContext&) {
    auto pts = stripPoints();
    if (pts.size() < 2) return;
    DrawItem item;
    item.sortingLayer = sortingLayer();
    item.order = sortingOrder;
    item.texture = texture.texture;
    StripBuilder::append(pts, item);
    // Points that coincide are dropped by append, which can leave the item empty even with two
    // points.
    if (!item.vertices.empty()) out.world.push_back(std::move(item));
}

}  // namespace engine
