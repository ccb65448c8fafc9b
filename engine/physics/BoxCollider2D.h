#pragma once
// Rectangle of `size` centred on the offset, in the object's own space.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size, Vec2 offset = {}) : size_(size) { setOffset(offset); }

    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

protected:
    void buildShapes(ShapeSink& sink) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
