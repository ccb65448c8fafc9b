/*
 * Describes the rectangle to the sink as four corners, anticlockwise around the local origin, and
 * announces size changes through shapeChanged.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::setSize(Vec2 size) {
    size_ = size;
    shapeChanged();
}

void BoxCollider2D::buildShapes(ShapeSink& sink) const {
    float hx = size_.x * 0.5f, hy = size_.y * 0.5f;
    const Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    sink.polygon(corners, 4);
}

}  // namespace engine
