#include "engine/render/QuadTrim.h"

#include <cmath>

namespace engine {

namespace {

// The corner 0..3 ((0,0), (1,0), (0,1), (1,1)) a texture coordinate sits on, or -1.
int cornerOf(Vec2 uv) {
    if ((uv.x != 0 && uv.x != 1) || (uv.y != 0 && uv.y != 1)) return -1;
    return (uv.x == 1 ? 1 : 0) + (uv.y == 1 ? 2 : 0);
}

// a + f (b - a), exactly a at 0 and b at 1.
Vec2 mix(Vec2 a, Vec2 b, float f) {
    if (f == 0) return a;
    if (f == 1) return b;
    return {a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)};
}

}  // namespace

int QuadTrim::cut(std::vector<Vec2>& positions, std::vector<Vec2>& uvs, const std::vector<Vertex>& vertices,
                  const std::vector<int>& indices, float u0, float v0, float u1, float v1) {
    const std::size_t n = vertices.size();
    if (n == 0 || n % 4 != 0 || indices.empty() || indices.size() % 3 != 0 || positions.size() != n || uvs.size() != n)
        return 0;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int group = indices[t] / 4;
        if (indices[t + 1] / 4 != group || indices[t + 2] / 4 != group) return 0;
    }
    int cut = 0;
    for (std::size_t q = 0; q < n; q += 4) {
        std::size_t at[4] = {n, n, n, n};  // vertex on each corner
        bool ok = true;
        for (std::size_t k = q; k < q + 4 && ok; ++k) {
            const int c = cornerOf(uvs[k]);
            ok = c >= 0 && at[c] == n && vertices[k].color == vertices[q].color;
            if (ok) at[c] = k;
        }
        if (!ok) continue;
        const Vec2 p00 = positions[at[0]], p10 = positions[at[1]], p01 = positions[at[2]], p11 = positions[at[3]];
        // A parallelogram but for float rounding: each triangle then maps the texture as the
        // whole quad does, and so does the cut one.
        const float slack = 1e-5f * (std::fabs(p00.x) + std::fabs(p00.y)) +
                            1e-4f * (1 + std::fabs(p10.x - p00.x) + std::fabs(p10.y - p00.y) +
                                     std::fabs(p01.x - p00.x) + std::fabs(p01.y - p00.y));
        if (std::fabs(p10.x + p01.x - p00.x - p11.x) > slack || std::fabs(p10.y + p01.y - p00.y - p11.y) > slack)
            continue;
        for (std::size_t k = q; k < q + 4; ++k) {
            const Vec2 uv{uvs[k].x == 0 ? u0 : u1, uvs[k].y == 0 ? v0 : v1};
            // Along the quad's own edges, so corners and edges that stay are where they were to
            // the last bit (a pixel centre right on an edge stays on the same side of it).
            positions[k] = mix(mix(p00, p01, uv.y), mix(p10, p11, uv.y), uv.x);
            uvs[k] = uv;
        }
        ++cut;
    }
    return cut;
}

}  // namespace engine
