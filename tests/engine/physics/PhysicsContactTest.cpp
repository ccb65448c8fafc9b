/*
 * Runs small Box2D scenes through the engine's physics components and checks which contacts and
 * triggers each object is told of, and with what data. Bodies come mostly from the ball() and
 * box() helpers, ContactLog components record the callbacks, and frames() advances the simulation
 * before the logs are compared. Logs are attached before the frames run, since a touch that began
 * earlier would not be in them.
 */
#include <box2d/box2d.h>

#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class PhysicsContactTest : public PhysicsFixture {};

// Zero gravity and no drag: the bodies keep their launch velocities until they touch, so the
// relative velocity at the begin contact is known exactly whatever step it falls in.
struct ApproachCase {
    const char* name;
    Vec2 velocityA;
    bool otherDynamic;  // false: a static box
    Vec2 positionB;
    // Applied only to a dynamic B but used in the expected relative velocity either way, so it
    // must stay zero for a static box.
    Vec2 velocityB;
    Vec2 expectedContact;
};

class PhysicsContactApproach : public PhysicsContactTest, public ::testing::WithParamInterface<ApproachCase> {};

TEST_P(PhysicsContactApproach, BothSidesGetOneContactWithOtherMinusOwnVelocity) {
    const ApproachCase& c = GetParam();
    Physics2D::setGravity({0, 0});
    GameObject& a = ball("A", {0, 0}, 0.5f, true);
    auto& logA = a.addComponent<ContactLog>();
    a.getComponent<Rigidbody2D>()->setAngularDrag(0);
    a.getComponent<Rigidbody2D>()->setVelocity(c.velocityA);
    GameObject& b = c.otherDynamic ? ball("B", c.positionB, 0.5f, true) : box("B", c.positionB, {1, 4}, false);
    auto& logB = b.addComponent<ContactLog>();
    if (c.otherDynamic) b.getComponent<Rigidbody2D>()->setVelocity(c.velocityB);

    frames(90);

    // Fatal checks, because hits[0] is read from both logs below. Exactly one also means that the
    // frames after the touch add no second hit.
    ASSERT_EQ(logA.hits.size(), 1u);
    ASSERT_EQ(logB.hits.size(), 1u);
    const Collision2D& ha = logA.hits[0];
    const Collision2D& hb = logB.hits[0];
    // Seen from A, the other side is B. In BallsHeadOn that gives -2 - 4 = -6 in A's log and +6 in
    // B's.
    Vec2 rel = c.velocityB - c.velocityA;
    EXPECT_NEAR(ha.relativeVelocity.x, rel.x, 1e-4f);
    EXPECT_NEAR(ha.relativeVelocity.y, rel.y, 1e-4f);
    EXPECT_NEAR(hb.relativeVelocity.x, -rel.x, 1e-4f);
    EXPECT_NEAR(hb.relativeVelocity.y, -rel.y, 1e-4f);

    // In a collision record, collider, gameObject and rigidbody name the other side, while
    // otherCollider and otherRigidbody name the receiver's own.
    EXPECT_EQ(ha.collider, b.getComponent<Collider2D>());
    EXPECT_EQ(ha.otherCollider, a.getComponent<Collider2D>());
    EXPECT_EQ(ha.gameObject, &b);
    EXPECT_EQ(ha.rigidbody, b.getComponent<Rigidbody2D>());  // nullptr for the static box
    EXPECT_EQ(ha.otherRigidbody, a.getComponent<Rigidbody2D>());
    EXPECT_EQ(hb.collider, a.getComponent<Collider2D>());
    EXPECT_EQ(hb.gameObject, &a);
    EXPECT_EQ(hb.rigidbody, a.getComponent<Rigidbody2D>());

    // Without a contact point the loop below would check nothing and still pass.
    ASSERT_GE(ha.contactCount(), 1);
    for (Vec2 p : ha.contacts) {
        EXPECT_NEAR(p.x, c.expectedContact.x, 0.1f);
        EXPECT_NEAR(p.y, c.expectedContact.y, 0.1f);
    }
    EXPECT_EQ(hb.contacts.size(), ha.contacts.size());
    // Normals face the other side.
    Vec2 towardsB = c.expectedContact - logA.ownPositionAtHit[0];
    EXPECT_GT(Vec2::dot(ha.normal, towardsB), 0);
    EXPECT_NEAR(Vec2::dot(ha.normal, hb.normal), -1.0f, 1e-5f);
}

// The contact point follows from the closing speed. In BallsHeadOn the 2 m gap closes at 6 m/s in
// 1/3 s; A's centre is then at 1.3333 and its edge at 1.8333. In CatchingUp a 1 m gap closes at 5
// m/s in 0.2 s, with A's edge at 1.2 + 0.5 = 1.7.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsContactApproach,
                         ::testing::Values(ApproachCase{"BallIntoWall", {5, 0}, false, {3, 0}, {}, {2.5f, 0}},
                                           ApproachCase{"BallsHeadOn", {4, 0}, true, {3, 0}, {-2, 0}, {1.8333f, 0}},
                                           ApproachCase{"BallDownOntoFloor", {0, -3}, false, {0, -3}, {}, {0, -1}},
                                           ApproachCase{"CatchingUp", {6, 0}, true, {2, 0}, {1, 0}, {1.5f + 0.2f, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsContactTest, BouncingBallReportsEachTouchOnce) {
    Physics2D::setGravity({0, 0});
    GameObject& left = box("Left", {-3, 0}, {1, 4}, false);
    GameObject& right = box("Right", {3, 0}, {1, 4}, false);
    GameObject& b = ball("Ball", {0, 0}, 0.5f, true);
    // The ball has to leave each wall as fast as it came, or the touch times and the 5 m/s checked
    // below would not hold.
    b.getComponent<Collider2D>()->setMaterial({0.0f, 1.0f});
    b.getComponent<Rigidbody2D>()->setVelocity({5, 0});
    auto& logBall = b.addComponent<ContactLog>();
    auto& logLeft = left.addComponent<ContactLog>();
    auto& logRight = right.addComponent<ContactLog>();

    // Faces 4 m apart at 5 m/s: touches at 0.4 s (right), 1.2 s, 2.0 s, 2.8 s.
    frames(180);

    // The walls' inner faces are at -2.5 and 2.5, so the centre of the 0.5 m ball travels between
    // -2 and 2: 0.4 s to the first touch, then 0.8 s per crossing. The hits alternate right, left,
    // right, left.
    EXPECT_EQ(logBall.hits.size(), 4u);
    EXPECT_EQ(logRight.hits.size(), 2u);
    EXPECT_EQ(logLeft.hits.size(), 2u);
    for (const Collision2D& h : logBall.hits) EXPECT_NEAR(std::fabs(h.relativeVelocity.x), 5.0f, 1e-3f);
}

TEST_F(PhysicsContactTest, SensorsGiveTriggersToBothSidesAndNoContacts) {
    GameObject& zone = box("Zone", {0, 0}, {2, 2}, false);
    zone.getComponent<Collider2D>()->setTrigger(true);
    auto& logZone = zone.addComponent<ContactLog>();
    GameObject& b = ball("Ball", {0, 3}, 0.25f, true);
    auto& logBall = b.addComponent<ContactLog>();

    frames(90);

    ASSERT_EQ(logZone.triggers.size(), 1u);
    EXPECT_EQ(logZone.triggers[0], b.getComponent<Collider2D>());
    ASSERT_EQ(logBall.triggers.size(), 1u);
    EXPECT_EQ(logBall.triggers[0], zone.getComponent<Collider2D>());
    EXPECT_TRUE(logZone.hits.empty());
    EXPECT_TRUE(logBall.hits.empty());
    // The zone spans y from -1 to 1, so below -2 the ball has left it altogether.
    EXPECT_LT(b.transform().position().y, -2.0f);  // fell straight through
}

TEST_F(PhysicsContactTest, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    GameObject& ground = box("Ground", {0, -1}, {10, 1}, false);
    auto& logGround = ground.addComponent<ContactLog>();
    GameObject& parent = scene().createObject("Parent");
    parent.transform().setPosition(Vec2{0, 2});
    auto& rb = parent.addComponent<Rigidbody2D>();
    auto& logParent = parent.addComponent<ContactLog>();
    GameObject& child = scene().createObject("Child", &parent.transform());
    child.transform().setLocalPosition({0.5f, 0, 0});
    // The child has no Rigidbody2D of its own, so its collider belongs to the parent's body.
    auto& col = child.addComponent<CircleCollider2D>(0.25f);
    auto& logChild = child.addComponent<ContactLog>();

    EXPECT_EQ(col.attachedRigidbody(), &rb);
    frames(90);

    ASSERT_EQ(logChild.hits.size(), 1u);
    ASSERT_EQ(logParent.hits.size(), 1u);
    EXPECT_EQ(logParent.hits[0].otherCollider, &col);
    ASSERT_EQ(logGround.hits.size(), 1u);
    EXPECT_EQ(logGround.hits[0].rigidbody, &rb);
    // The ground sees the parent's body but the child's object: gameObject is the one that holds
    // the collider, not the one that holds the body.
    EXPECT_EQ(logGround.hits[0].gameObject, &child);
    // The child rides on the parent's body: it rests on the ground top (y = -0.5).
    EXPECT_NEAR(child.transform().position().y, -0.25f, 0.05f);
}

TEST_F(PhysicsContactTest, SplitPolygonTouchesAsOneCollider) {
    GameObject& ground = box("Ground", {0, -1}, {10, 1}, false);
    auto& logGround = ground.addComponent<ContactLog>();
    // A 16-gon standing on its corner 7: the fan pieces on both sides of that corner touch
    // the ground together.
    std::vector<Vec2> pts;
    for (int i = 0; i < 16; ++i) {
        // Corners are 360 / 16 = 22.5 degrees apart, and i = 7 gives -90 degrees, straight down.
        float a = (-90.0f + static_cast<float>(i - 7) * 22.5f) * kDegToRad;
        pts.push_back({std::cos(a), std::sin(a)});
    }
    GameObject& wheel = scene().createObject("Wheel");
    wheel.transform().setPosition(Vec2{0, 1});
    wheel.addComponent<Rigidbody2D>();
    auto& poly = wheel.addComponent<PolygonCollider2D>(pts);
    auto& logWheel = wheel.addComponent<ContactLog>();

    // Box2D limits the vertices of one polygon shape, so the outline must be spread over several
    // fixtures; with a single one there would be no contacts to merge.
    ASSERT_GT(poly.fixtures().size(), 1u);
    for (b2Fixture* f : poly.fixtures())
        EXPECT_LE(static_cast<b2PolygonShape*>(f->GetShape())->m_count, b2_maxPolygonVertices);
    frames(60);

    // Several fixtures may begin contact with the ground, yet each side hears of the collider pair
    // once.
    EXPECT_EQ(logGround.hits.size(), 1u);
    EXPECT_EQ(logWheel.hits.size(), 1u);
    // Ground top at -0.5 plus the outline's radius of 1 puts the centre at 0.5.
    EXPECT_NEAR(wheel.transform().position().y, -0.5f + 1.0f, 0.05f);  // still the full outline
}

}  // namespace
}  // namespace physics_test
