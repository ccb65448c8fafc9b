/*
 * Keeps a polygon's corners and hands them to the sink on each shape build.
 */
#include "engine/physics/PolygonCollider2D.h"

namespace engine {

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

void PolygonCollider2D::buildShapes(ShapeSink& sink) const {
    // With under three corners, nothing is added.
    if (points_.size() >= 3) sink.polygon(points_.data(), static_cast<int>(points_.size()));
}

}  // namespace engine
