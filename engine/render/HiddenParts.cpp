#include "engine/render/HiddenParts.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelBox HiddenParts::seen(const PixelBox& drawn, const PixelBox& opaque) {
    PixelBox s = drawn;
    if (opaque.empty() || s.empty()) return s;
    if (opaque.x0 <= s.x0 && opaque.x1 >= s.x1) {
        if (opaque.y1 >= s.y1 && opaque.y0 < s.y1)
            s.y1 = std::max(s.y0, opaque.y0);
        else if (opaque.y0 <= s.y0 && opaque.y1 > s.y0)
            s.y0 = std::min(s.y1, opaque.y1);
    }
    if (opaque.y0 <= s.y0 && opaque.y1 >= s.y1) {
        if (opaque.x1 >= s.x1 && opaque.x0 < s.x1)
            s.x1 = std::max(s.x0, opaque.x0);
        else if (opaque.x0 <= s.x0 && opaque.x1 > s.x0)
            s.x0 = std::min(s.x1, opaque.x1);
    }
    return s;
}

PixelBox HiddenParts::opaqueRows(const PixelBox& box, float vTop, float vBottom, int texels, int from, int to) {
    from = std::max(from, 0);
    to = std::min(to, texels);
    if (texels <= 0 || to <= from || vTop == vBottom || box.empty()) return {};
    const float n = static_cast<float>(texels);
    // Filtering reads the two texel rows around where it samples: both must be opaque. At the
    // texture's own edges it reads the edge row again.
    const float va = from == 0 ? 0.0f : (static_cast<float>(from) + 0.5f) / n;
    const float vb = to == texels ? 1.0f : (static_cast<float>(to) - 0.5f) / n;
    if (va >= vb) return {};
    auto yOf = [&](float v) { return box.y0 + (v - vTop) / (vBottom - vTop) * (box.y1 - box.y0); };
    const float ya = std::max(box.y0, std::min(yOf(va), yOf(vb))), yb = std::min(box.y1, std::max(yOf(va), yOf(vb)));
    // Rows and columns whose centres lie within, less one on every side for the renderer's rounding.
    PixelBox o{std::ceil(box.x0 - 0.5f) + 1, std::ceil(ya - 0.5f) + 1, std::floor(box.x1 - 0.5f),
               std::floor(yb - 0.5f)};
    return o.empty() ? PixelBox{} : o;
}

}  // namespace engine
