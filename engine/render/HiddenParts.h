#pragma once
// Where a later draw paints opaque pixels across the whole width of an earlier one's top or
// bottom (or the whole height of a side), that part of the earlier one is never seen: it is
// drawn clipped to the rest, its triangles as they are, so every pixel left is drawn as
// before. A hill hides the lower sky, the ground the foot of the hills; a software renderer
// pays for every pixel a draw covers, hidden or not, and none for those it clips away.
#include <vector>

#include "engine/core/Vec.h"
#include "engine/render/StaticLayer.h"

namespace engine {

class HiddenParts {
public:
    // The part of a draw whose pixels lie in `drawn` (its box within its clip) that is still
    // seen under `opaque` (pixels a later draw paints opaque): `drawn` cut at an edge that
    // `opaque` covers across its whole width or height. Whole pixels throughout.
    static PixelBox seen(const PixelBox& drawn, const PixelBox& opaque);
    // The pixels an upright quad over `box` (its corners) paints opaque where its texture of
    // `texels` rows is fully opaque in rows [from, to), as far as filtering reads nothing
    // else; `vTop`/`vBottom` are its texture coordinates at the box's top and bottom. Empty
    // when none.
    static PixelBox opaqueRows(const PixelBox& box, float vTop, float vBottom, int texels, int from, int to);
    // A large picture that shows something only in parts (a frame of vines over the whole
    // window, a road across a tile) is drawn once per part, clipped to it: elsewhere its
    // texels and every texel filtering reads are fully transparent, so blending them changes
    // nothing. The parts: whole-pixel boxes within `drawn`, none overlapping another (a pixel
    // blended twice would change), covering every shown cell of `shape` there; at most
    // kMaxPieces, and empty when they would not save kWorthPieces of the pixels.
    static constexpr std::size_t kMaxPieces = 6;
    static constexpr float kWorthPieces = 0.25f;
    static std::vector<PixelBox> shownPieces(const PixelShape& shape, const PixelBox& drawn);
};

}  // namespace engine
