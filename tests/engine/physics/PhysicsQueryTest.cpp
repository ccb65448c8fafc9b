/*
 * Tests rays, circle overlaps, layer masks and the layer collision matrix against scenes small
 * enough to work out by hand. The ray tests share a row of three boxes on different layers, built
 * in SetUp; the overlap and matrix tests build their own objects. Most cases come from tables of
 * parameters, with the expected object and distance next to the input. A layer changed after the
 * collider exists counts only once refreshFilter() is called, so the scenes either set the layer
 * first or refresh afterwards.
 */
#include <algorithm>
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class PhysicsQueryTest : public PhysicsFixture {
protected:
    void SetUp() override {
        // Resets the scene first; the row below must be built in the fresh one.
        PhysicsFixture::SetUp();
        // Along +x from the origin: a small Target-layer trigger, a Default box, a Reflection box.
        GameObject& trigger = box("Trigger", {1.5f, 0}, {0.5f, 0.5f}, false);
        trigger.layer = LayerMask::kTarget;
        // box() made the collider while the object was still on its first layer, so the filter has
        // to be read again.
        trigger.getComponent<Collider2D>()->refreshFilter();
        trigger.getComponent<Collider2D>()->setTrigger(true);
        box("Near", {3, 0}, {1, 1}, false);
        GameObject& far = box("Far", {6, 0}, {1, 1}, false);
        far.layer = LayerMask::kReflection;
        far.getComponent<Collider2D>()->refreshFilter();
    }
};

struct RayCase {
    const char* name;
    int mask;
    float distance;
    const char* expected;  // "" = no hit
    float expectedDistance;
};

class PhysicsRaycast : public PhysicsQueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(PhysicsRaycast, ClosestHitOnTheMaskedLayers) {
    const RayCase& c = GetParam();
    // The direction has length 2 on purpose: distances are in metres whatever its length. In
    // TooShort, a 5 m ray scaled by 2 would reach 10 m and wrongly find Far at 5.5.
    auto hit = Physics2D::raycast({0, 0}, {2, 0}, c.distance, c.mask);
    if (std::string(c.expected).empty()) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name, c.expected);
    EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-3f);
    // The ray starts at the origin and runs along +x, so the x of the hit equals the distance.
    EXPECT_NEAR(hit->point.x, c.expectedDistance, 1e-3f);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
    // The normal points back at the ray, out of the box's left face.
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
}

// Expected distances are centre minus half width: 1.5 - 0.25 = 1.25 for Trigger, 3 - 0.5 = 2.5 for
// Near and 6 - 0.5 = 5.5 for Far. A trigger stops a ray like any other collider.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsRaycast,
    ::testing::Values(RayCase{"Everything", ~0, 10, "Trigger", 1.25f},
                      RayCase{"DefaultAndReflection", LayerMask::getMask({"Default", "Reflection"}), 10, "Near", 2.5f},
                      RayCase{"ReflectionSkipsNearerDefault", LayerMask::getMask("Reflection"), 10, "Far", 5.5f},
                      RayCase{"TargetOnly", LayerMask::getMask("Target"), 10, "Trigger", 1.25f},
                      RayCase{"NothingOnMonkey", LayerMask::getMask("Monkey"), 10, "", 0},
                      RayCase{"TooShort", LayerMask::getMask("Reflection"), 5.0f, "", 0},
                      RayCase{"ZeroDistance", ~0, 0, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQueryTest, RaycastFollowsAMovedStaticCollider) {
    GameObject* far = scene().find("Far");
    far->transform().setPosition(Vec2{0, 4});
    // Two frames, so that at least one physics step carries the new position to the static body.
    // The lower face is then at 4 - 0.5 = 3.5.
    frames(2);
    auto hit = Physics2D::raycast({0, 0}, {0, 1}, 10, LayerMask::getMask("Reflection"));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
}

// Every collider along the ray, nearest first and once each; one the ray starts inside at 0.
TEST_F(PhysicsQueryTest, RaycastAllListsEveryColliderNearestFirst) {
    // Distances are rounded to hundredths so the lists can be compared with plain equality.
    auto names = [](const std::vector<RaycastHit2D>& hits) {
        std::vector<std::pair<std::string, float>> out;
        for (const auto& h : hits) out.emplace_back(h.collider->gameObject().name, std::round(h.distance * 100) / 100);
        return out;
    };
    using List = std::vector<std::pair<std::string, float>>;
    EXPECT_EQ(names(Physics2D::raycastAll({0, 0}, {1, 0}, 10)), (List{{"Trigger", 1.25f}, {"Near", 2.5f}, {"Far", 5.5f}}));
    // The ray starts in the centre of Near, which counts as distance 0. Far is 5.5 - 3 = 2.5 away,
    // and Trigger lies behind the start.
    EXPECT_EQ(names(Physics2D::raycastAll({3, 0}, {1, 0}, 10)), (List{{"Near", 0.0f}, {"Far", 2.5f}}));
    // The mask leaves only Far, and at 5.5 it is beyond the 4 m range.
    EXPECT_EQ(names(Physics2D::raycastAll({0, 0}, {1, 0}, 4, LayerMask::getMask("Reflection"))), List{});
}

struct OverlapCase {
    const char* name;
    int mask;
    std::vector<std::string> expected;  // in creation order
};

class PhysicsOverlapCircle : public PhysicsFixture, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(PhysicsOverlapCircle, FindsShapesThatReallyOverlap) {
    // Unit circle at the origin. The diamond and the corner box have bounding boxes that
    // overlap it while their shapes stay clear.
    GameObject& tri = scene().createObject("Triangle");
    // Set before the collider is added, so no refresh is needed.
    tri.layer = LayerMask::kObjects;
    tri.transform().setPosition(Vec2{-1.5f, -0.2f});
    tri.addComponent<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}});
    // Its near edge is at 1.4 - 0.5 = 0.9, inside the unit circle by 0.1.
    ball("InCircle", {1.4f, 0}, 0.5f, true);
    // The nearest side is 1.84 - 0.5 = 1.34 from the origin, but the corner of its bounding box,
    // about (0.59, 0.59), is only 0.84 away.
    box("Diamond", {1.3f, 1.3f}, {1, 1}, false, 45);
    // The nearest corner (0.75, -0.75) is 1.06 from the origin, just clear of the circle, while
    // the two bounding boxes overlap.
    box("CornerBox", {1.25f, -1.25f}, {1, 1}, false);
    box("FarBox", {5, 5}, {1, 1}, false);

    const OverlapCase& c = GetParam();
    std::vector<std::string> names;
    // No frame has run, so the query must see colliders as soon as they are created, and the
    // dynamic ball is still where it was put.
    for (Collider2D* col : Physics2D::overlapCircleAll({0, 0}, 1.0f, c.mask)) names.push_back(col->gameObject().name);
    EXPECT_EQ(names, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsOverlapCircle,
                         ::testing::Values(OverlapCase{"AllLayers", ~0, {"Triangle", "InCircle"}},
                                           OverlapCase{"DefaultOnly", LayerMask::getMask("Default"), {"InCircle"}},
                                           OverlapCase{"ObjectsOnly", LayerMask::getMask("Objects"), {"Triangle"}},
                                           OverlapCase{"NoLayer", 0, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsLayerMask, NamesAndMasks) {
    EXPECT_EQ(LayerMask::nameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::nameToLayer("Ground"), 8);
    EXPECT_EQ(LayerMask::nameToLayer("Reflection"), 9);
    EXPECT_EQ(LayerMask::nameToLayer("Monkey"), 10);
    EXPECT_EQ(LayerMask::nameToLayer("Objects"), 11);
    EXPECT_EQ(LayerMask::nameToLayer("Target"), 12);
    EXPECT_EQ(LayerMask::nameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::nameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::layerToName(10), "Monkey");
    EXPECT_EQ(LayerMask::getMask({"Ground", "Monkey"}), (1 << 8) | (1 << 10));
    // An unknown name adds no bit; its -1 must not be used as a shift.
    EXPECT_EQ(LayerMask::getMask({"Ground", "Nope"}), 1 << 8);
}

// A ball dropped on a ground box, with the layer pair switched off or not.
struct LayerCase {
    const char* name;
    int ballLayer;
    int groundLayer;
    bool disablePair;
    bool changeLayerAfterCreation;  // ball made on Default, moved to ballLayer + refreshFilter
    bool fallsThrough;
};

class PhysicsLayerCollision : public PhysicsFixture, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(PhysicsLayerCollision, MatrixDecidesWhoCollides) {
    const LayerCase& c = GetParam();
    // Switched off before either collider exists, so both pick the rule up when they are made or
    // refreshed.
    if (c.disablePair) Physics2D::setLayerCollision(c.ballLayer, c.groundLayer, false);
    GameObject& ground = scene().createObject("Ground");
    ground.layer = c.groundLayer;
    ground.transform().setPosition(Vec2{0, -1});
    ground.addComponent<BoxCollider2D>(Vec2{10, 1});
    GameObject& b = scene().createObject("Ball");
    if (!c.changeLayerAfterCreation) b.layer = c.ballLayer;
    b.transform().setPosition(Vec2{0, 1});
    b.addComponent<Rigidbody2D>();
    auto& col = b.addComponent<CircleCollider2D>(0.5f);
    if (c.changeLayerAfterCreation) {
        b.layer = c.ballLayer;
        col.refreshFilter();
    }
    // One second of free fall covers about 4.9 m, from y = 1 to about -3.9. A ball that lands
    // rests at y = 0, its radius above the ground's top at -0.5.
    frames(60);
    float y = b.transform().position().y;
    if (c.fallsThrough)
        EXPECT_LT(y, -2.0f);
    else
        EXPECT_NEAR(y, 0.0f, 0.05f);
}

// Layer 20 would not fit into 16 category bits, the width of a b2Filter, so these cases show that
// the matrix works for high layers too.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsLayerCollision,
                         ::testing::Values(LayerCase{"DefaultCollides", 0, 8, false, false, false},
                                           LayerCase{"MonkeyGroundOff", 10, 8, true, false, true},
                                           LayerCase{"HighLayerOff", 20, 8, true, false, true},
                                           LayerCase{"HighLayerOn", 20, 8, false, false, false},
                                           LayerCase{"RefreshedAfterLayerChange", 10, 8, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
