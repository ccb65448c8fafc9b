/*
 * Works out which pixels of a draw need painting, as whole-pixel boxes. opaqueRows() turns a
 * texture's opaque rows into a box on screen, seen() cuts an earlier draw's box by such a box, and
 * shownPieces() separately splits a sparse picture into a few disjoint boxes. opaqueRows() rounds
 * inwards, since claiming too much would drop visible pixels, while shownPieces() rounds outwards
 * so that nothing shown is lost.
 */
#include "engine/render/HiddenParts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

PixelBox HiddenParts::seen(const PixelBox& drawn, const PixelBox& opaque) {
    PixelBox s = drawn;
    if (opaque.empty() || s.empty()) return s;
    // A cut needs the full width covered, so that what remains is one box. With drawn rows 0 to
    // 100 and opaque rows 70 to 120, y1 becomes 70; a strip across the middle cuts nothing. Full
    // cover leaves an empty box.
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
    // Maps v linearly to y; the min and max below allow for a flipped picture. With 64 texels
    // opaque in [16, 64), v from 0 to 1 and y from 0 to 128, va is 16.5/64, so ya is 33 and the
    // result runs from row 34 up to, not including, 127.
    auto yOf = [&](float v) { return box.y0 + (v - vTop) / (vBottom - vTop) * (box.y1 - box.y0); };
    const float ya = std::max(box.y0, std::min(yOf(va), yOf(vb))), yb = std::min(box.y1, std::max(yOf(va), yOf(vb)));
    // Rows and columns whose centres lie within, less one on every side for the renderer's rounding.
    PixelBox o{std::ceil(box.x0 - 0.5f) + 1, std::ceil(ya - 0.5f) + 1, std::floor(box.x1 - 0.5f),
               std::floor(yb - 0.5f)};
    return o.empty() ? PixelBox{} : o;
}

std::vector<PixelBox> HiddenParts::shownPieces(const PixelShape& shape, const PixelBox& drawn) {
    if (!shape.known() || drawn.empty()) return {};
    std::vector<PixelBox> cells;
    for (int i = 0; i < PixelShape::kGrid * PixelShape::kGrid; ++i) {
        if (!(shape.cells >> i & 1)) continue;
        const PixelBox c = shape.cell(i / PixelShape::kGrid, i % PixelShape::kGrid);
        // Rounding outwards can make neighbouring cells overlap; the bands below make them
        // disjoint again.
        const PixelBox whole =
            PixelBox{std::floor(c.x0), std::floor(c.y0), std::ceil(c.x1), std::ceil(c.y1)}.intersect(drawn);
        if (!whole.empty()) cells.push_back(whole);
    }
    // Bands between the cells' top and bottom edges; in each, the runs of x the cells cover.
    std::vector<float> edges;
    for (const PixelBox& c : cells) {
        edges.push_back(c.y0);
        edges.push_back(c.y1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<PixelBox> pieces;
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
        const float y0 = edges[e], y1 = edges[e + 1];
        std::vector<std::pair<float, float>> runs;
        // Every cell's top and bottom is among the edges, so a cell either spans a band fully or
        // misses it.
        for (const PixelBox& c : cells)
            if (c.y0 <= y0 && c.y1 >= y1) runs.push_back({c.x0, c.x1});
        std::sort(runs.begin(), runs.end());
        std::vector<std::pair<float, float>> merged;
        for (const auto& r : runs)
            if (!merged.empty() && r.first <= merged.back().second)
                merged.back().second = std::max(merged.back().second, r.second);
            else
                merged.push_back(r);
        // A band of the same runs as the one above continues its pieces.
        std::size_t continued = 0;
        for (const auto& [x0, x1] : merged)
            for (PixelBox& p : pieces)
                if (p.y1 == y0 && p.x0 == x0 && p.x1 == x1) {
                    p.y1 = y1;
                    continued++;
                    break;
                }
        // This also skips a band that no cell covers, where both counts are 0.
        if (continued == merged.size()) continue;
        // When only some runs continue, their pieces already reach y1, and the check below adds
        // just the others.
        for (const auto& [x0, x1] : merged) {
            bool joined = false;
            for (const PixelBox& p : pieces) joined = joined || (p.y1 == y1 && p.x0 == x0 && p.x1 == x1);
            if (!joined) pieces.push_back({x0, y0, x1, y1});
        }
    }
    float area = 0;
    for (const PixelBox& p : pieces) area += p.area();
    // For a drawn box of 100 by 100, pieces totalling more than 7500 pixels give an empty list, as
    // an unknown shape does.
    if (pieces.size() > kMaxPieces || area > (1 - kWorthPieces) * drawn.area()) return {};
    return pieces;
}

}  // namespace engine
