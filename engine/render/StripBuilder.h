#pragma once
// Turns a polyline with a width and colour per point into a triangle strip: two vertices per
// point, v = 0 on the left of the direction of travel and v = 1 on the right, u as given.
// Corners are mitred, with the mitre capped at twice the half width so sharp turns stay tidy.
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

struct StripPoint {
    Vec2 position;
    float width = 0.1f;
    Color color;
    float u = 0;
};

class StripBuilder {
public:
    // Appends the strip to `item` (nothing for fewer than two distinct points).
    static void append(const std::vector<StripPoint>& points, DrawItem& item);
};

}  // namespace engine
