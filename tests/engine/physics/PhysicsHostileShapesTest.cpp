// Shapes and queries that Box2D cannot take (specks, slivers, anything far enough from the
// origin that its corners round together, rays that round to no length) are left out or
// answer nothing; the world keeps stepping instead of aborting on an assertion.
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class PhysicsHostileShapes : public PhysicsFixture {};

TEST_F(PhysicsHostileShapes, ShapesBox2DWouldAssertOnAreLeftOut) {
    struct Case {
        const char* name;
        Vec2 pos;
        Vec2 size;
        bool dynamic;
        bool kept;
    } cases[] = {
        {"plain", {0, 0}, {1, 0.25f}, true, true},
        {"sliver", {3, 0}, {1e-5f, 1}, true, false},
        {"speck", {6, 0}, {1e-3f, 1e-3f}, false, false},
        {"far dynamic", {1e8f, 0}, {1, 0.25f}, true, false},
        {"far static", {-1e9f, 5}, {1, 0.25f}, false, false},
        {"far but wide", {1e8f, 0}, {400, 100}, false, true},
    };
    for (const Case& c : cases) box(c.name, c.pos, c.size, c.dynamic);
    ball("far ball", {1e9f, 0}, 0.4f, true);
    frames(30);
    for (const Case& c : cases) {
        auto* col = scene().find(c.name)->getComponent<Collider2D>();
        EXPECT_EQ(col->inSimulation(), c.kept) << c.name;
    }
}

TEST_F(PhysicsHostileShapes, ARayThatRoundsToNoLengthHitsNothing) {
    box("target", {1e8f, 0}, {400, 100}, false);
    frames(1);
    // 0.01 m at x = 1e8 is far below the spacing of floats there (8 m).
    EXPECT_FALSE(Physics2D::raycast({1e8f + 300, 0}, {1, 0}, 0.01f, ~0).has_value());
    EXPECT_FALSE(Physics2D::raycast({1e9f, 0}, {0, 1}, 0.72f, ~0).has_value());
    // A ray of real length still finds it.
    EXPECT_TRUE(Physics2D::raycast({1e8f + 300, 0}, {-1, 0}, 1000, ~0).has_value());
}

}  // namespace
}  // namespace physics_test
