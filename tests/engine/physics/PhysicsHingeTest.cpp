/*
 * Tests where a hinge puts its pin, whether the pin holds under gravity, and when the joint goes
 * away. Blocks are unit boxes stretched by the object's scale, so local anchors must pass through
 * scale and rotation to reach the world. The tests compare the hinge's reported anchors with
 * points worked out from the transforms, run some frames, and compare again. Joints are ended by
 * disabling the hinge or by destroying the connected object.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class PhysicsHingeTest : public PhysicsFixture {
protected:
    // A 1 x 1 box collider on an object scaled to `scale`: its local x = ±0.5 are the ends.
    static GameObject& block(Vec2 pos, float rotation, Vec2 scale) {
        GameObject& o = scene().createObject("Block");
        o.transform().setPosition(pos);
        o.transform().setRotation(rotation);
        o.transform().setLocalScale({scale.x, scale.y, 1});
        o.addComponent<Rigidbody2D>();
        o.addComponent<BoxCollider2D>(Vec2{1, 1});
        return o;
    }
    // Follows a local point as the block moves. On a block at the origin with scale (2, 0.5),
    // local (-0.5, 0) is world (-1, 0).
    static Vec2 pointOf(GameObject& o, Vec2 local) {
        return o.transform().transformPoint(Vec3{local.x, local.y, 0}).xy();
    }
};

struct AnchorCase {
    const char* name;
    Vec2 anchor;
    float rotation;
    Vec2 scale;
};

class PhysicsHingeAnchor : public PhysicsHingeTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(PhysicsHingeAnchor, AnchorSitsOnTheScaledRotatedPointAndHolds) {
    const AnchorCase& c = GetParam();
    Vec2 pos{2, 3};
    GameObject& o = block(pos, c.rotation, c.scale);
    auto& hinge = o.addComponent<HingeJoint2D>();
    hinge.setAnchor(c.anchor);
    ASSERT_TRUE(hinge.hasJoint());

    // Scale first, then rotate, then shift. For RightEndScaledRotated, 0.5 * 2 gives (1, 0),
    // turned by 30 degrees (0.866, 0.5), and from (2, 3) the pin lands on (2.866, 3.5).
    Vec2 expected = pos + rotateDegrees({c.anchor.x * c.scale.x, c.anchor.y * c.scale.y}, c.rotation);
    EXPECT_NEAR(hinge.worldAnchor().x, expected.x, 1e-4f);
    EXPECT_NEAR(hinge.worldAnchor().y, expected.y, 1e-4f);
    EXPECT_NEAR(hinge.connectedWorldAnchor().x, expected.x, 1e-4f);
    EXPECT_NEAR(hinge.connectedWorldAnchor().y, expected.y, 1e-4f);
    EXPECT_NEAR(hinge.connectedAnchor().x, expected.x, 1e-4f);  // no connected body: a world point

    Vec2 startCenter = o.transform().position().xy();
    // The distance check after this guards against a block that merely stays frozen in place,
    // which would pass the pin checks too.
    frames(60);

    // The block swung about the pin, and the pin stayed put.
    EXPECT_GT(Vec2::distance(o.transform().position().xy(), startCenter), 0.05f);
    Vec2 now = pointOf(o, c.anchor);
    EXPECT_NEAR(now.x, expected.x, 0.02f);
    EXPECT_NEAR(now.y, expected.y, 0.02f);
}

// CornerMirrored has a negative x scale: the corner (0.5, 0.5) becomes (-1, 0.5) before the
// rotation, so the pin is on the left of the block.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsHingeAnchor,
                         ::testing::Values(AnchorCase{"RightEndScaledRotated", {0.5f, 0}, 30, {2, 0.5f}},
                                           AnchorCase{"LeftEndScaledRotated", {-0.5f, 0}, -20, {3, 0.4f}},
                                           AnchorCase{"RightEndUnscaled", {0.5f, 0}, 0, {1, 1}},
                                           AnchorCase{"CornerMirrored", {0.5f, 0.5f}, 10, {-2, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsHingeTest, DisablingFreesTheBlockAndEnablingPinsItWhereItIs) {
    GameObject& o = block({0, 0}, 0, {2, 0.5f});
    auto& hinge = o.addComponent<HingeJoint2D>();
    hinge.setAnchor({-0.5f, 0});
    frames(30);
    Vec2 pinned = pointOf(o, {-0.5f, 0});
    EXPECT_NEAR(pinned.x, -1.0f, 0.02f);
    EXPECT_NEAR(pinned.y, 0.0f, 0.02f);

    hinge.setEnabled(false);
    EXPECT_FALSE(hinge.hasJoint());
    frames(30);
    Vec2 fallen = pointOf(o, {-0.5f, 0});
    EXPECT_LT(fallen.y, pinned.y - 0.5f);  // about 1.2 m in half a second

    // The local anchor is unchanged, but the world point is taken from the block's present pose.
    // Going back to the old pin at (-1, 0) would yank the block up by the distance it fell.
    hinge.setEnabled(true);
    ASSERT_TRUE(hinge.hasJoint());
    Vec2 repinned = pointOf(o, {-0.5f, 0});
    EXPECT_NEAR(hinge.worldAnchor().x, repinned.x, 1e-4f);
    EXPECT_NEAR(hinge.worldAnchor().y, repinned.y, 1e-4f);
    // The block still carries its fall speed; the new joint catches it where it is.
    frames(30);
    Vec2 held = pointOf(o, {-0.5f, 0});
    EXPECT_NEAR(held.x, repinned.x, 0.05f);
    EXPECT_NEAR(held.y, repinned.y, 0.05f);
}

TEST_F(PhysicsHingeTest, ConnectedBodiesShareTheAnchorAndComeApartWhenOneGoes) {
    // A hanging pair: the top block pinned to the world, the bottom one hinged to it.
    GameObject& top = block({0, 0}, 0, {0.5f, 2});
    // Local y = 0.5 at scale 2 puts this pin at world (0, 1), the upper end of the block.
    top.addComponent<HingeJoint2D>().setAnchor({0, 0.5f});
    GameObject& bottom = block({0.5f, -1.5f}, 90, {0.5f, 2});
    auto& hinge = bottom.addComponent<HingeJoint2D>();
    hinge.setConnectedBody(top.getComponent<Rigidbody2D>());
    hinge.setAnchor({-0.5f, 0});  // world (0.5, -1.75)
    ASSERT_TRUE(hinge.hasJoint());
    Vec2 w = hinge.worldAnchor();
    // In the top block's scaled space the shared point (0.5, -1.75) is (1, -0.875). That is
    // outside its box, which a hinge allows.
    Vec2 inTop = top.transform().inverseTransformPoint(Vec3{w.x, w.y, 0}).xy();
    EXPECT_NEAR(hinge.connectedAnchor().x, inTop.x, 1e-4f);
    EXPECT_NEAR(hinge.connectedAnchor().y, inTop.y, 1e-4f);

    frames(60);
    Vec2 onBottom = pointOf(bottom, {-0.5f, 0});
    // Each body carries the pin in its own local space; as long as the joint holds, both give the
    // same world point.
    Vec2 onTop = pointOf(top, hinge.connectedAnchor());
    EXPECT_LT(Vec2::distance(onBottom, onTop), 0.02f);

    scene().destroy(top);
    // Destruction takes effect at the end of a frame, so the joint can be checked only after one
    // has run.
    frames(1);
    EXPECT_FALSE(hinge.hasJoint());
    Vec2 before = bottom.transform().position().xy();
    frames(30);
    EXPECT_LT(bottom.transform().position().y, before.y - 0.5f);
}

}  // namespace
}  // namespace physics_test
