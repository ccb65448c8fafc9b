#pragma once
// A picture with fully transparent edges may be drawn on just the part of its quad that shows:
// the pixels of the rest would be left as they are anyway, and a software renderer pays for
// every pixel a quad covers, transparent or not. Effects (dust, debris, sparkles) are mostly
// such edges.
#include <vector>

#include "engine/core/Vec.h"
#include "engine/render/DrawList.h"

namespace engine {

class QuadTrim {
public:
    // Cuts each quad of an item (four vertices in a row whose texture coordinates are the
    // corners of 0..1, with one colour, placed as a parallelogram, its triangles using only
    // its own four) to the part u0..u1 x v0..v1 of the texture, moving positions and texture
    // coordinates alike so every pixel left samples what it did. Items drawn otherwise are
    // left whole. Gives the number of quads cut.
    static int cut(std::vector<Vec2>& positions, std::vector<Vec2>& uvs, const std::vector<Vertex>& vertices,
                   const std::vector<int>& indices, float u0, float v0, float u1, float v1);
};

}  // namespace engine
