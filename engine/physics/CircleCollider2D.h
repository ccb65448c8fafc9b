#pragma once
// Circle of `radius` about the offset, in the object's own space; the larger of the object's
// two scale factors scales the radius.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius, Vec2 offset = {}) : radius_(radius) { setOffset(offset); }

    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    void buildShapes(ShapeSink& sink) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
