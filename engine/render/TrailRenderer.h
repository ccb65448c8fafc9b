#pragma once
// A ribbon left behind a moving object. While emitting, the object's world position is
// recorded whenever it has moved minVertexDistance from the last point; points older than
// `time` seconds (game time) fall away. Width and colour go from start at the object to end
// at the oldest point, so a trail fades out when endColor has alpha 0.
#include <deque>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/StripBuilder.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    float time = 0.5f;
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.05f;
    bool emitting = true;
    Sprite texture;

    // Forgets every recorded point.
    void clear() { points_.clear(); }
    int pointCount() const { return static_cast<int>(points_.size()); }

    void start() override;
    void lateUpdate() override;
    void collectWorld(DrawList& out, const RenderContext& context) override;
    std::vector<StripPoint> stripPoints() const;

private:
    struct Point {
        Vec2 position;
        double time;
    };
    void expire();
    std::deque<Point> points_;  // oldest first
};

}  // namespace engine
