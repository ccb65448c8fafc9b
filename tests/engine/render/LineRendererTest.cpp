/*
 * Builds lines and trails and checks the strip they turn into: texture coordinates, widths,
 * colours, corners and the age of trail points. The line tests set the fields and then call
 * stripPoints or collectWorld directly, with no frame run. The trail test does need frames,
 * because points are added and dropped as game time passes. Scene and clock are global, so the
 * fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

class LineRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::reset();
        Time::reset();
        SceneManager::registerScene("Empty", [](Scene&) {});
        SceneManager::loadNow("Empty");
    }
    void TearDown() override { SceneManager::reset(); }
};

// One line setup and the u it should give at each point. The object's position and scale matter
// only when worldSpace is false.
struct TilingCase {
    const char* what;
    std::vector<Vec3> positions;
    bool worldSpace;
    Vec3 objectPosition;
    float objectScale;
    float width;
    Vec2 scale;
    Vec2 offset;
    LineTextureMode mode;
    std::vector<float> u;  // expected u per point
};

TEST_F(LineRendererTest, TextureCoordinatesAlongTheLine) {
    // Segment lengths 3 and 4: distances 0, 3, 7 from the first point.
    const std::vector<Vec3> elbow = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
    // In Tile mode u is distance / width * scale.x + offset.x: at distance 3 with width 0.5, scale
    // 2 and offset 0.25 that is 6 * 2 + 0.25 = 12.25. In Stretch mode the distance is divided by
    // the whole length instead, so the width drops out and the last point gets 1 * 2 + 0.25 =
    // 2.25.
    const TilingCase cases[] = {
        {"one tile per width", elbow, true, {}, 1, 0.5f, {1, 1}, {0, 0}, LineTextureMode::Tile, {0, 6, 14}},
        {"scaled and offset",
         elbow,
         true,
         {},
         1,
         0.5f,
         {2, 1},
         {0.25f, 0},
         LineTextureMode::Tile,
         {0.25f, 12.25f, 28.25f}},
        {"negative offset scrolls back",
         elbow,
         true,
         {},
         1,
         1,
         {0.25f, 1},
         {-0.5f, 0},
         LineTextureMode::Tile,
         {-0.5f, 0.25f, 1.25f}},
        {"stretch spreads one copy",
         elbow,
         true,
         {},
         1,
         0.5f,
         {2, 1},
         {0.25f, 0},
         LineTextureMode::Stretch,
         {0.25f, 0.25f + 2 * 3.0f / 7.0f, 2.25f}},
        // Local points (0,0),(1,0) on an object at (1,1) scaled by 2 are 2 units apart in the world.
        {"local space measures world distance",
         {{0, 0, 0}, {1, 0, 0}},
         false,
         {1, 1, 0},
         2,
         0.5f,
         {1, 1},
         {0, 0},
         LineTextureMode::Tile,
         {0, 4}},
        {"world space ignores the transform",
         {{0, 0, 0}, {1, 0, 0}},
         true,
         {1, 1, 0},
         2,
         0.5f,
         {1, 1},
         {0, 0},
         LineTextureMode::Tile,
         {0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Lines of earlier cases stay in the scene, but they cannot disturb this one: the strip is
        // asked of the line itself and not of the whole scene.
        GameObject& o = SceneManager::active().createObject(c.what);
        o.transform().setPosition(c.objectPosition);
        o.transform().setLocalScale({c.objectScale, c.objectScale, 1});
        auto& line = o.addComponent<LineRenderer>();
        line.positions = c.positions;
        line.useWorldSpace = c.worldSpace;
        line.setWidth(c.width);
        line.textureScale = c.scale;
        line.textureOffset = c.offset;
        line.textureMode = c.mode;
        auto pts = line.stripPoints();
        // The sizes must agree before the loop, which indexes c.u by the strip's points.
        ASSERT_EQ(pts.size(), c.u.size());
        for (std::size_t i = 0; i < pts.size(); ++i) EXPECT_NEAR(pts[i].u, c.u[i], 1e-4f) << "point " << i;

        // The drawn strip carries the same u on both edges, v 0 and 1 across.
        DrawList list;
        line.collectWorld(list, RenderContext{});
        ASSERT_EQ(list.world.size(), 1u);
        const DrawItem& item = list.world[0];
        // Each point yields two vertices, one per edge: point i owns 2i and 2i + 1.
        ASSERT_EQ(item.vertices.size(), 2 * c.u.size());
        for (std::size_t i = 0; i < c.u.size(); ++i) {
            EXPECT_NEAR(item.vertices[2 * i].uv.x, c.u[i], 1e-4f);
            EXPECT_NEAR(item.vertices[2 * i + 1].uv.x, c.u[i], 1e-4f);
            EXPECT_EQ(item.vertices[2 * i].uv.y, 0);
            EXPECT_EQ(item.vertices[2 * i + 1].uv.y, 1);
        }
    }
}

// Width and colour are blended along the line. The middle point is halfway, so its width is (1 +
// 0.2) / 2 = 0.6, and its red and alpha are both 0.5.
TEST_F(LineRendererTest, WidthAndColourRunFromStartToEnd) {
    GameObject& o = SceneManager::active().createObject("Line");
    auto& line = o.addComponent<LineRenderer>();
    line.positions = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}};
    line.startWidth = 1;
    line.endWidth = 0.2f;
    line.startColor = {1, 0, 0, 1};
    line.endColor = {0, 0, 1, 0};
    DrawList list;
    line.collectWorld(list, RenderContext{});
    ASSERT_EQ(list.world.size(), 1u);
    const auto& v = list.world[0].vertices;
    ASSERT_EQ(v.size(), 6u);
    const float widths[] = {1, 0.6f, 0.2f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Vec2::distance(v[2 * i].position, v[2 * i + 1].position), widths[i], 1e-5f);
        EXPECT_NEAR(v[2 * i].position.x, 2.0f * i, 1e-5f);
    }
    EXPECT_NEAR(v[2].color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(v[2].color.a, 0.5f, 1e-5f);
    EXPECT_GT(v[0].position.y, v[1].position.y);  // v = 0 is the left of travel (+y here)
    // Two segments, each of two triangles with three indices, make 12.
    EXPECT_EQ(list.world[0].indices.size(), 12u);
}

// The path turns back at an angle of about 2.9 degrees. A full mitre there would reach 0.5 /
// sin(1.43 degrees), some 20 units from the corner; the cap keeps it within 1, twice the half
// width.
TEST_F(LineRendererTest, SharpCornerMitreIsCapped) {
    GameObject& o = SceneManager::active().createObject("Zigzag");
    auto& line = o.addComponent<LineRenderer>();
    line.positions = {{0, 0, 0}, {10, 0, 0}, {0, 0.5f, 0}};  // turns back almost completely
    line.setWidth(1);
    DrawList list;
    line.collectWorld(list, RenderContext{});
    ASSERT_EQ(list.world.size(), 1u);
    const auto& v = list.world[0].vertices;
    // Vertex 2 is the first edge of point 1, the corner itself.
    EXPECT_LE(Vec2::distance(v[2].position, Vec2{10, 0}), 1.0f + 1e-4f);
}

TEST_F(LineRendererTest, TrailForgetsPointsOlderThanItsTime) {
    GameObject& o = SceneManager::active().createObject("Mover");
    auto& trail = o.addComponent<TrailRenderer>();
    trail.time = 0.25f;
    trail.minVertexDistance = 0.01f;
    // Thirty frames last 0.5 s, twice the trail's time, so old points must have been dropped by
    // the end. Each step of 0.1 exceeds minVertexDistance, so distance never holds a point back.
    // The object is moved before the frame so that the frame sees its new place.
    for (int f = 0; f < 30; ++f) {
        o.transform().setPosition({0.1f * f, 0, 0});
        GameLoop::frame(1.0f / 60.0f);
    }
    // 0.25 s at 60 frames a second is 15 frames of history (plus the point on the boundary).
    EXPECT_GE(trail.pointCount(), 15);
    EXPECT_LE(trail.pointCount(), 17);
    auto pts = trail.stripPoints();
    ASSERT_GE(pts.size(), 2u);
    EXPECT_GT(pts.back().width, pts.front().width);  // widest at the object
    EXPECT_GT(pts.back().color.a, pts.front().color.a);

    trail.emitting = false;
    // Points go on ageing while nothing is emitted: 20 frames are 0.33 s, longer than the 0.25 s
    // they live.
    for (int f = 0; f < 20; ++f) GameLoop::frame(1.0f / 60.0f);
    EXPECT_EQ(trail.pointCount(), 0);
    trail.emitting = true;
    // The object has not moved since, yet an empty trail takes its first point without any
    // distance to cover.
    GameLoop::frame(1.0f / 60.0f);
    EXPECT_EQ(trail.pointCount(), 1);
    trail.clear();
    EXPECT_EQ(trail.pointCount(), 0);
}

}  // namespace
