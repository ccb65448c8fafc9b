#pragma once
// Convex outline in the object's own space, corners in either winding. Up to 8 corners make
// one Box2D polygon; a longer outline (a quarter circle of many points) is split into a fan of
// convex pieces. Concave outlines are not supported: split them into several colliders.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<Vec2> points, Vec2 offset = {}) : points_(std::move(points)) {
        setOffset(offset);
    }

    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

protected:
    void buildShapes(ShapeSink& sink) const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace engine
