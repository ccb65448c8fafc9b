// Shapes follow their object's scale (and a child collider its pose on the body) when it
// changes after the shapes were made.
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class PhysicsScaleTest : public PhysicsFixture {};

// A 1x1 ground piece widened to 6 after it was built: a box dropped over its widened part
// lands on it instead of falling through, whichever collider kind the ground uses.
TEST_F(PhysicsScaleTest, GroundScaledAfterCreationCarriesWhatLandsOnItsNewPart) {
    struct Case {
        const char* kind;
    } cases[] = {{"box"}, {"polygon"}, {"circle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SceneManager::reset();
        GameObject& ground = scene().createObject("Ground");
        std::string kind = c.kind;
        if (kind == "box")
            ground.addComponent<BoxCollider2D>(Vec2{1, 1});
        else if (kind == "polygon")
            ground.addComponent<PolygonCollider2D>(
                std::vector<Vec2>{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
        else
            ground.addComponent<CircleCollider2D>(0.5f);
        frames(1);
        ground.transform().setLocalScale({6, 6, 1});
        // x = 2.4 lies over the widened part only (the unscaled piece ends at 0.5); the ball
        // is caught on its crown, 3 up instead of 0.5.
        GameObject& crate = box("Crate", {kind == "circle" ? 0.0f : 2.4f, 3.5f}, {0.4f, 0.4f}, true);
        frames(120);
        EXPECT_NEAR(crate.transform().position().y, 3.2f, 0.05f) << "on the top at 3";
    }
}

// Scene queries see the new size at once, before any step.
TEST_F(PhysicsScaleTest, QueriesSeeTheNewScaleBeforeTheNextStep) {
    GameObject& wall = box("Wall", {0, 0}, {1, 1}, false);
    frames(1);
    EXPECT_FALSE(Physics2D::raycast({-5, 1.5f}, {1, 0}, 10).has_value());
    wall.transform().setLocalScale({1, 4, 1});
    auto hit = Physics2D::raycast({-5, 1.5f}, {1, 0}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.x, -0.5f, 1e-3f);
    EXPECT_EQ(Physics2D::overlapCircleAll({0, 1.9f}, 0.05f).size(), 1u);
}

// A box resting on a floor that grows under it keeps its one contact: reshaping keeps the
// fixtures, so the contact is not reported again.
TEST_F(PhysicsScaleTest, ReshapingDoesNotReportContactsAgain) {
    GameObject& floor = box("Floor", {0, -0.5f}, {4, 1}, false);
    GameObject& crate = box("Crate", {0, 0.3f}, {0.5f, 0.5f}, true);
    auto& log = crate.addComponent<ContactLog>();
    frames(60);
    ASSERT_EQ(log.hits.size(), 1u);
    floor.transform().setLocalScale({2, 1, 1});
    frames(60);
    EXPECT_EQ(log.hits.size(), 1u);
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.02f);
}

// A child collider turned on its body turns with it (the body's own pose is untouched), and
// a dynamic body's mass stays what was set.
TEST_F(PhysicsScaleTest, ChildColliderFollowsItsPoseOnTheBody) {
    GameObject& body = scene().createObject("Body");
    auto& rb = body.addComponent<Rigidbody2D>();
    rb.setKinematic(true);
    rb.setMass(3);
    GameObject& arm = scene().createObject("Arm", &body.transform());
    arm.transform().setLocalPosition({1, 0, 0});
    arm.addComponent<BoxCollider2D>(Vec2{2, 0.2f});
    frames(1);
    EXPECT_TRUE(Physics2D::overlapCircleAll({1.9f, 0}, 0.05f).size() == 1u);
    EXPECT_TRUE(Physics2D::overlapCircleAll({1, 0.9f}, 0.05f).empty());
    arm.transform().setLocalRotation(90);
    frames(1);
    EXPECT_TRUE(Physics2D::overlapCircleAll({1.9f, 0}, 0.05f).empty());
    EXPECT_EQ(Physics2D::overlapCircleAll({1, 0.9f}, 0.05f).size(), 1u);
    rb.setKinematic(false);
    arm.transform().setLocalScale({1.5f, 1, 1});
    frames(1);
    EXPECT_NEAR(rb.mass(), 3.0f, 1e-5f);
    EXPECT_EQ(Physics2D::overlapCircleAll({1, 1.45f}, 0.04f).size(), 1u);
}

}  // namespace
}  // namespace physics_test
