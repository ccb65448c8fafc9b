/*
 * Checks the trimming of textured quads to the part of the texture that matters. Quads are built
 * as a sprite makes them, with the vertices kept as the original and separate positions and
 * texture coordinates that QuadTrim::cut rewrites in place. The first test compares the cut
 * corners with the original quad; the second makes sure that shapes which are not plain quads come
 * back untouched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/QuadTrim.h"

using namespace engine;

namespace {

// Where a texture coordinate lands on the quad with corners p00 (uv 0,0), p10, p01.
Vec2 onQuad(Vec2 p00, Vec2 p10, Vec2 p01, Vec2 uv) {
    // Walks from p00 along both sides. Three corners are enough because the quad is a
    // parallelogram: the fourth is p10 + p01 - p00.
    return {p00.x + uv.x * (p10.x - p00.x) + uv.y * (p01.x - p00.x),
            p00.y + uv.x * (p10.y - p00.y) + uv.y * (p01.y - p00.y)};
}

// The vertices are the reference that stays whole; positions and uvs start as copies of theirs and
// are what the cut changes.
struct Item {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::vector<Vec2> positions, uvs;
};

// A sprite's quad as the sprite renderer makes it (uv 0,1 / 1,1 / 1,0 / 0,0), turned.
void addQuad(Item& item, Vec2 origin, Vec2 alongU, Vec2 alongV, Color c = {1, 1, 1, 1}) {
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const int base = static_cast<int>(item.vertices.size());
    for (Vec2 uv : uvs) {
        Vec2 p =
            onQuad(origin, {origin.x + alongU.x, origin.y + alongU.y}, {origin.x + alongV.x, origin.y + alongV.y}, uv);
        item.vertices.push_back({p, c, uv});
        item.positions.push_back(p);
        item.uvs.push_back(uv);
    }
    // Two triangles share the diagonal from the first to the third corner. The base shifts the
    // indices past the quads already added.
    item.indices.insert(item.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

TEST(QuadTrim, CutQuadsShowTheSameTexelsWhereTheyStillReach) {
    Item item;
    addQuad(item, {100.5f, 40.25f}, {30, 0}, {0, 20});               // upright
    addQuad(item, {300.3f, 200.7f}, {21.2f, 9.9f}, {-6.6f, 14.1f});  // turned
    const float u0 = 0, v0 = 0, u1 = 0.625f, v1 = 0.75f;             // the corner at 0,0 stays
    // The result is the number of quads cut. On the upright one, the corner with uv (1, 1) moves
    // from (130.5, 60.25) to (100.5 + 0.625 * 30, 40.25 + 0.75 * 20) = (119.25, 55.25).
    ASSERT_EQ(QuadTrim::cut(item.positions, item.uvs, item.vertices, item.indices, u0, v0, u1, v1), 2);
    for (std::size_t q = 0; q < 8; q += 4) {
        SCOPED_TRACE(q);
        // Corners are stored in the order uv (0,1), (1,1), (1,0), (0,0), so p00 is the fourth, p10
        // the third and p01 the first.
        const Vec2 p00 = item.vertices[q + 3].position, p10 = item.vertices[q + 2].position,
                   p01 = item.vertices[q].position;
        for (std::size_t k = q; k < q + 4; ++k) {
            const Vec2 was = item.vertices[k].uv, uv = item.uvs[k];
            EXPECT_FLOAT_EQ(uv.x, was.x == 0 ? u0 : u1);
            EXPECT_FLOAT_EQ(uv.y, was.y == 0 ? v0 : v1);
            // Each corner sits where its texture coordinate was on the whole quad.
            const Vec2 want = onQuad(p00, p10, p01, uv);
            EXPECT_NEAR(item.positions[k].x, want.x, 1e-3f);
            EXPECT_NEAR(item.positions[k].y, want.y, 1e-3f);
            // A side left whole keeps its corners to the last bit.
            if (uv.x == was.x && uv.y == was.y) {
                EXPECT_EQ(item.positions[k].x, item.vertices[k].position.x);
                EXPECT_EQ(item.positions[k].y, item.vertices[k].position.y);
            }
        }
    }
}

// Each case starts from a good quad and breaks one condition. The cut must then return 0 and
// change nothing, even for a good quad that shares the item with a bad part.
TEST(QuadTrim, LeavesWhatIsNotAPlainQuadAsItIs) {
    struct Case {
        const char* what;
        Item item;
    };
    std::vector<Case> cases;
    {
        Case c{"a corner's colour differs", {}};
        addQuad(c.item, {0, 0}, {10, 0}, {0, 10});
        c.item.vertices[1].color = {1, 0, 0, 1};
        cases.push_back(c);
    }
    {
        Case c{"texture coordinates inside the picture", {}};
        addQuad(c.item, {0, 0}, {10, 0}, {0, 10});
        // Both copies are changed alike, so the quad is refused for its coordinates and not
        // because the two disagree.
        c.item.uvs[2] = c.item.vertices[2].uv = {0.5f, 0};
        cases.push_back(c);
    }
    {
        Case c{"not a parallelogram", {}};
        addQuad(c.item, {0, 0}, {10, 0}, {0, 10});
        c.item.positions[1].x += 0.5f;
        c.item.vertices[1].position.x += 0.5f;
        cases.push_back(c);
    }
    {
        Case c{"triangles shared between quads (a strip)", {}};
        addQuad(c.item, {0, 0}, {10, 0}, {0, 10});
        addQuad(c.item, {10, 0}, {10, 0}, {0, 10});
        // This triangle takes corners 1 and 2 from the first quad and 4 from the second; moving
        // either quad's corners would bend it.
        c.item.indices.insert(c.item.indices.end(), {1, 2, 4});
        cases.push_back(c);
    }
    {
        Case c{"vertices not in fours", {}};
        addQuad(c.item, {0, 0}, {10, 0}, {0, 10});
        c.item.vertices.push_back(c.item.vertices[0]);
        c.item.positions.push_back(c.item.positions[0]);
        c.item.uvs.push_back(c.item.uvs[0]);
        cases.push_back(c);
    }
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Copies are taken first because the cut works in place.
        const std::vector<Vec2> positions = c.item.positions, uvs = c.item.uvs;
        EXPECT_EQ(QuadTrim::cut(c.item.positions, c.item.uvs, c.item.vertices, c.item.indices, 0.2f, 0.2f, 0.8f, 0.8f),
                  0);
        for (std::size_t k = 0; k < positions.size(); ++k) {
            EXPECT_EQ(c.item.positions[k].x, positions[k].x);
            EXPECT_EQ(c.item.positions[k].y, positions[k].y);
            EXPECT_EQ(c.item.uvs[k].x, uvs[k].x);
            EXPECT_EQ(c.item.uvs[k].y, uvs[k].y);
        }
    }
}

}  // namespace
