/*
 * Describes one circle at the local origin; the sink's mapping adds the offset.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CircleCollider2D::buildShapes(ShapeSink& sink) const { sink.circle({0, 0}, radius_); }

}  // namespace engine
