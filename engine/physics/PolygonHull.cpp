#include "engine/physics/PolygonHull.h"

#include <box2d/b2_common.h>

#include <algorithm>

namespace engine {

int PolygonHull::of(const b2Vec2* corners, int count, b2Vec2 (&out)[b2_maxPolygonVertices]) {
    const int n0 = std::min(count, b2_maxPolygonVertices);
    b2Vec2 ps[b2_maxPolygonVertices];
    int n = 0;
    const float weld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
    for (int i = 0; i < n0; ++i) {
        const b2Vec2 v = corners[i];
        if (!v.IsValid()) return 0;
        bool unique = true;
        for (int j = 0; j < n && unique; ++j) unique = b2DistanceSquared(v, ps[j]) >= weld;
        if (unique) ps[n++] = v;
    }
    if (n < 3) return 0;

    int i0 = 0;
    float x0 = ps[0].x;
    for (int i = 1; i < n; ++i) {
        if (ps[i].x > x0 || (ps[i].x == x0 && ps[i].y < ps[i0].y)) {
            i0 = i;
            x0 = ps[i].x;
        }
    }
    int hull[b2_maxPolygonVertices];
    int m = 0;
    for (int ih = i0;;) {
        if (m >= n) return 0;  // never closes: Box2D would run past its corner limit
        hull[m] = ih;
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            if (ie == ih) {
                ie = j;
                continue;
            }
            const b2Vec2 r = ps[ie] - ps[hull[m]];
            const b2Vec2 v = ps[j] - ps[hull[m]];
            const float c = b2Cross(r, v);
            if (c < 0.0f) ie = j;
            if (c == 0.0f && v.LengthSquared() > r.LengthSquared()) ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0) break;
    }
    if (m < 3) return 0;
    for (int i = 0; i < m; ++i) out[i] = ps[hull[i]];

    // The area as Box2D's centroid and mass sums take it, from the first corner; they assert
    // it is above b2_epsilon. A margin keeps rounding between the two sums harmless.
    float area = 0.0f;
    for (int i = 1; i + 1 < m; ++i) area += 0.5f * b2Cross(out[i] - out[0], out[i + 1] - out[0]);
    if (!(area > 100.0f * b2_epsilon)) return 0;
    return m;
}

}  // namespace engine
