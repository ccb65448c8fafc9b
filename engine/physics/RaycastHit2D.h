#pragma once
// The closest hit of Physics2D::raycast.
#include "engine/core/Vec.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;          // world point where the ray enters the shape
    float distance = 0;  // from the ray's origin to `point`, metres
    Vec2 normal;         // surface normal at `point`, unit length, facing the ray
};

}  // namespace engine
