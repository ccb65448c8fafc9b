#pragma once
// The convex hull Box2D would make of a polygon's corners, found the way b2PolygonShape::Set
// finds it (corners closer than half the linear slop welded, gift wrapping, same float
// steps), so a shape can be tested before Box2D sees it. Set asserts on a polygon that welds
// down to fewer than three corners, wraps to fewer than three, or encloses almost no area;
// such a piece is dropped instead. Far from the origin or at tiny scales that is what a
// perfectly good block can turn into.
#include <box2d/b2_math.h>
#include <box2d/b2_settings.h>

namespace engine {

class PolygonHull {
public:
    // Writes the hull (counter-clockwise) to `out` and returns its corner count, or 0 when
    // Box2D could not hold the polygon. At most b2_maxPolygonVertices corners are read.
    static int of(const b2Vec2* corners, int count, b2Vec2 (&out)[b2_maxPolygonVertices]);
};

}  // namespace engine
