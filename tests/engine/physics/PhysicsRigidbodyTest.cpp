/*
 * Tests how Rigidbody2D keeps a Box2D body and a transform in agreement: constraints, mass, late
 * attachment of colliders, moves made by scripts, and kinematic children. Most tests build objects
 * through the fixture, change the body or the transform, run frames, and compare both sides. Some
 * read the raw b2Body to see what Box2D itself holds. Where the number of steps matters,
 * physicsStep() is called directly, since frames and 0.02 s steps do not line up.
 */
#include <box2d/box2d.h>

#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class PhysicsRigidbodyTest : public PhysicsFixture {};

struct FreezeCase {
    const char* name;
    // Bits: 1 holds x, 2 holds y, 4 holds the rotation; they can be combined.
    int constraints;
    bool xHeld, yHeld, rotationHeld;
};

class PhysicsFreeze : public PhysicsRigidbodyTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(PhysicsFreeze, FrozenAxesHoldWhileTheOthersMove) {
    const FreezeCase& c = GetParam();
    GameObject& o = box("Box", {0, 5}, {1, 1}, true, 10);
    auto& rb = *o.getComponent<Rigidbody2D>();
    // Set before the velocities, so the frozen axes are then handed a speed they must not keep.
    rb.setConstraints(c.constraints);
    rb.setVelocity({3, 2});
    rb.setAngularVelocity(90);
    // Without drag the spin stays at 90 degrees per second, so a free box turns by about 45 in the
    // half second.
    rb.setAngularDrag(0);

    frames(30);  // half a second of free flight under gravity

    Vec3 p = o.transform().position();
    float r = o.transform().rotation();
    // Free axes must move by more than 0.1. The tightest is y: 2 m/s upwards gives 1 m in half a
    // second and gravity takes back about 1.25, which leaves roughly -0.25.
    auto check = [](bool held, float before, float after, const char* axis) {
        if (held)
            EXPECT_NEAR(after, before, 1e-5f) << axis;
        else
            EXPECT_GT(std::fabs(after - before), 0.1f) << axis;
    };
    check(c.xHeld, 0.0f, p.x, "x");
    check(c.yHeld, 5.0f, p.y, "y");
    check(c.rotationHeld, 10.0f, r, "rotation");
    EXPECT_NEAR(rb.position().x, p.x, 1e-6f);
    if (c.xHeld) {
        // Compared exactly: the speed on a held axis is zero, not merely small.
        EXPECT_EQ(rb.velocity().x, 0.0f);
    }
    if (c.yHeld) {
        EXPECT_EQ(rb.velocity().y, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsFreeze,
    ::testing::Values(FreezeCase{"None", 0, false, false, false}, FreezeCase{"X", 1, true, false, false},
                      FreezeCase{"Y", 2, false, true, false}, FreezeCase{"Rotation", 4, false, false, true},
                      FreezeCase{"XAndY", 3, true, true, false}, FreezeCase{"All", 7, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct LoadCase {
    const char* name;
    int constraints;
    bool hanging;  // the load hangs from a hinge below instead of resting on top
};

class PhysicsFrozenLoad : public PhysicsRigidbodyTest, public ::testing::WithParamInterface<LoadCase> {};

// A frozen body holds what lies on it or hangs from it as the ground would: the support does
// not give, and the load comes to rest and sleeps (so end-of-turn rest checks can end).
TEST_P(PhysicsFrozenLoad, HoldsItsLoadStillUntilItSleeps) {
    const LoadCase& c = GetParam();
    GameObject& support = box("Support", {0, 0}, {4, 0.5f}, true);
    support.getComponent<Rigidbody2D>()->setConstraints(c.constraints);
    // The support is ten times lighter than its load, so any give in the freeze would show as
    // sinking.
    support.getComponent<Rigidbody2D>()->setMass(0.5f);
    // Both places are already in balance. The support reaches from -0.25 to 0.25, so a resting
    // load has its centre at 0.25 + 0.5 = 0.75; a hanging one at -1.5 has its pin 1.25 higher, on
    // the support's lower face.
    GameObject& load = box("Load", {0, c.hanging ? -1.5f : 0.75f}, {1, 1}, true);
    load.getComponent<Rigidbody2D>()->setMass(5);
    if (c.hanging) {
        auto& hinge = load.addComponent<HingeJoint2D>();
        hinge.setAnchor({0, 1.25f});
        hinge.setConnectedBody(support.getComponent<Rigidbody2D>());
    }
    // Four seconds, ample for the load to settle and then stay still for the half second Box2D
    // wants before it lets a body sleep.
    frames(240);
    EXPECT_NEAR(support.transform().position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(load.transform().position().y, c.hanging ? -1.5f : 0.75f, 0.02f);
    EXPECT_LT(load.getComponent<Rigidbody2D>()->speed(), 0.01f);
    EXPECT_FALSE(load.getComponent<Rigidbody2D>()->isAwake());
}

// ShelfFrozenInY leaves x free and XYHanging leaves the rotation free. The load sits or hangs in
// line with the support's centre, so nothing pushes along the free axis.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsFrozenLoad,
                         ::testing::Values(LoadCase{"ShelfFrozenInY", 2 | 4, false}, LoadCase{"PinOnTop", 7, false},
                                           LoadCase{"PinHanging", 7, true}, LoadCase{"XYHanging", 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsRigidbodyTest, ScriptMovedPinStaysWhereItWasPut) {
    GameObject& pin = box("Pin", {0, 0}, {1, 1}, true);
    pin.getComponent<Rigidbody2D>()->setConstraints(Rigidbody2D::kFreezeAll);
    frames(10);
    // The freeze must hold the new place and not pull the pin back to where it was first frozen.
    pin.transform().setPosition({3, 2});
    frames(60);
    EXPECT_NEAR(pin.transform().position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(pin.transform().position().y, 2.0f, 1e-5f);
}

struct MassCase {
    float mass;
    Vec2 impulse;
};

class PhysicsMass : public PhysicsRigidbodyTest, public ::testing::WithParamInterface<MassCase> {};

TEST_P(PhysicsMass, SetMassSurvivesFixtureTypeAndRotationChanges) {
    const MassCase& c = GetParam();
    GameObject& o = box("Box", {0, 0}, {1, 1}, true);
    auto& rb = *o.getComponent<Rigidbody2D>();
    rb.setMass(c.mass);
    EXPECT_FLOAT_EQ(rb.body()->GetMass(), c.mass);
    // The large off-centre circle would also give a very different mass if it were worked out from
    // the shapes again.
    o.addComponent<CircleCollider2D>(2.0f, Vec2{1, 0});  // CreateFixture resets the mass
    EXPECT_FLOAT_EQ(rb.body()->GetMass(), c.mass);
    // A kinematic body has no mass in Box2D, so the chosen value has to be put back when the body
    // becomes dynamic again.
    rb.setKinematic(true);
    EXPECT_EQ(rb.body()->GetType(), b2_kinematicBody);
    rb.setKinematic(false);
    EXPECT_FLOAT_EQ(rb.body()->GetMass(), c.mass);
    // Box2D recomputes the mass data when fixed rotation is switched, and the inertia is zero
    // while it is on; afterwards both must be back.
    rb.setFreezeRotation(true);
    rb.setFreezeRotation(false);
    EXPECT_FLOAT_EQ(rb.body()->GetMass(), c.mass);
    EXPECT_GT(rb.body()->GetInertia(), 0.0f);

    Physics2D::setGravity({0, 0});
    // An impulse changes the speed at once, so no step is needed before reading it. For mass 3,
    // the impulse (6, -3) gives (2, -1).
    rb.addForceImpulse(c.impulse);
    EXPECT_NEAR(rb.velocity().x, c.impulse.x / c.mass, 1e-5f);
    EXPECT_NEAR(rb.velocity().y, c.impulse.y / c.mass, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsMass,
                         ::testing::Values(MassCase{1.0f, {2, 0}}, MassCase{3.0f, {6, -3}}, MassCase{0.25f, {0, 1}}));

TEST_F(PhysicsRigidbodyTest, BodyAddedAfterItsCollidersTakesThemOver) {
    box("Ground", {0, -1}, {10, 1}, false);
    GameObject& o = scene().createObject("Late");
    o.transform().setPosition(Vec2{0, 2});
    auto& col = o.addComponent<BoxCollider2D>(Vec2{1, 1});
    // A collider on a child without a body of its own belongs to the nearest body above it, so the
    // late body must claim this one as well.
    GameObject& child = scene().createObject("Child", &o.transform());
    child.transform().setLocalPosition({1, 0, 0});
    auto& childCol = child.addComponent<CircleCollider2D>(0.25f);
    EXPECT_EQ(col.attachedRigidbody(), nullptr);
    EXPECT_TRUE(col.ownsBody());

    auto& rb = o.addComponent<Rigidbody2D>();
    EXPECT_EQ(col.attachedRigidbody(), &rb);
    EXPECT_EQ(childCol.attachedRigidbody(), &rb);
    EXPECT_FALSE(col.ownsBody());
    // The box falls 2 m and lands in about 0.64 s. The child's circle reaches only 0.25 below the
    // centre, so the box alone touches the ground.
    frames(90);
    EXPECT_NEAR(o.transform().position().y, 0.0f, 0.05f);  // fell onto the ground
}

TEST_F(PhysicsRigidbodyTest, BuildScopeOrderDoesNotMatter) {
    GameObject* o = nullptr;
    {
        // The collider comes before the body and the mass is set while the scope is still open.
        // The braces close it before the checks, which look at the finished object.
        Scene::BuildScope scope(scene());
        o = &scene().createObject("Built");
        o->addComponent<BoxCollider2D>(Vec2{1, 1});
        o->addComponent<Rigidbody2D>().setMass(5);
    }
    auto* rb = o->getComponent<Rigidbody2D>();
    EXPECT_EQ(o->getComponent<Collider2D>()->attachedRigidbody(), rb);
    EXPECT_FLOAT_EQ(rb->body()->GetMass(), 5.0f);
}

TEST_F(PhysicsRigidbodyTest, ScriptMovesWinOverTheBody) {
    GameObject& o = ball("Ball", {0, 0}, 0.5f, true);
    // Gives the ball some fall speed, so the later move has to win over a body that is in motion.
    frames(10);
    o.transform().setPosition(Vec2{10, 10});
    o.transform().setRotation(45);
    frames(1);
    auto& rb = *o.getComponent<Rigidbody2D>();
    EXPECT_NEAR(rb.position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(rb.position().y, 10.0f, 0.1f);  // one step of falling at most
    // Strictly below 10: the body went on falling from its new place and was not just parked
    // there.
    EXPECT_LT(rb.position().y, 10.0f);
    EXPECT_NEAR(rb.rotation(), 45.0f, 1e-3f);
}

TEST_F(PhysicsRigidbodyTest, ForceActsForOneStepOnly) {
    Physics2D::setGravity({0, 0});
    GameObject& o = ball("Ball", {0, 0}, 0.5f, true);
    auto& rb = *o.getComponent<Rigidbody2D>();
    rb.setMass(2);
    rb.addForce({100, 0});
    // Exactly one step, which frames() could not promise. The speed gained is 100 / 2 * 0.02 = 1
    // m/s.
    Physics2D::of(scene()).physicsStep(scene());
    EXPECT_NEAR(rb.velocity().x, 100.0f / 2.0f * 0.02f, 1e-4f);
    // If the force were still applied, this step would bring the speed to 2.
    Physics2D::of(scene()).physicsStep(scene());
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsRigidbodyTest, GravityHoldsInLaterScenes) {
    // Set while another scene is active; the world made for the next scene has to start with the
    // same value.
    Physics2D::setGravity({0, -5});
    SceneManager::registerScene("Later", [](Scene& s) {
        GameObject& o = s.createObject("Ball");
        o.addComponent<Rigidbody2D>().setAngularDrag(0);
        o.addComponent<CircleCollider2D>(0.5f);
    });
    SceneManager::loadNow("Later");
    EXPECT_FLOAT_EQ(Physics2D::of(SceneManager::active()).world().GetGravity().y, -5.0f);
    // Fifty steps of 0.02 s are one second. There is no ground, so the ball falls freely
    // throughout.
    for (int i = 0; i < 50; ++i) Physics2D::of(SceneManager::active()).physicsStep(SceneManager::active());
    auto* rb = SceneManager::active().find("Ball")->getComponent<Rigidbody2D>();
    EXPECT_NEAR(rb->velocity().y, -5.0f, 1e-3f);  // one second at 5 m/s²
}

TEST_F(PhysicsRigidbodyTest, DisabledColliderLetsThingsThrough) {
    GameObject& ground = box("Ground", {0, -1}, {10, 1}, false);
    GameObject& b = ball("Ball", {0, 1}, 0.5f, true);
    frames(60);
    EXPECT_NEAR(b.transform().position().y, 0.0f, 0.05f);
    // The ball has lain still for about half a second and may be asleep; taking its ground away
    // must still make it fall.
    ground.getComponent<Collider2D>()->setEnabled(false);
    EXPECT_FALSE(ground.getComponent<Collider2D>()->inSimulation());
    frames(60);
    EXPECT_LT(b.transform().position().y, -2.0f);
    ground.getComponent<Collider2D>()->setEnabled(true);
    EXPECT_TRUE(ground.getComponent<Collider2D>()->inSimulation());
}

// Steps only look at transforms that moved since the body last read or wrote them; a move of
// a resting body, or of the parent it hangs under, must still reach Box2D, and so must a
// static collider's.
TEST_F(PhysicsRigidbodyTest, MovesOfRestingBodiesAndTheirParentsReachTheWorld) {
    box("Ground", {0, -1}, {20, 1}, false);
    GameObject& holder = scene().createObject("Holder");
    GameObject& o = scene().createObject("Crate", &holder.transform());
    o.transform().setPosition(Vec2{0, 0.6f});
    o.addComponent<BoxCollider2D>(Vec2{1, 1});
    auto& rb = o.addComponent<Rigidbody2D>();
    GameObject& wall = box("Wall", {6, 0}, {1, 1}, false);
    frames(240);
    // The rest of the test depends on this: a sleeping body is the one whose moves could go
    // unnoticed.
    ASSERT_FALSE(rb.isAwake()) << "the crate should have come to rest";

    o.transform().setPosition(Vec2{3, 0.5f});
    frames(2);  // at least one physics step
    EXPECT_NEAR(rb.body()->GetPosition().x, 3.0f, 1e-4f);

    // Only the parent moves. The crate keeps its local x of 3, so in the world it must be at 3 - 2
    // = 1.
    holder.transform().setPosition(Vec2{-2, 0});
    frames(2);  // at least one physics step
    EXPECT_NEAR(rb.body()->GetPosition().x, 1.0f, 1e-3f);
    EXPECT_NEAR(o.transform().position().x, 1.0f, 1e-3f);

    wall.transform().setPosition(Vec2{8, 0});
    frames(2);  // at least one physics step
    // The crate is behind the start at x = 1, so the ray meets the wall's left face at 8 - 0.5 =
    // 7.5. A body left at the old place would answer 5.5.
    auto hit = Physics2D::raycast({4, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 7.5f, 1e-3f);
}

// A kinematic body at rest on a child object is carried by its moving parent (a monkey holding
// a rock), and once given a velocity it moves on its own.
TEST_F(PhysicsRigidbodyTest, RestingKinematicChildRidesWithItsParent) {
    GameObject& parent = ball("Parent", {0, 5}, 0.4f, true);
    parent.getComponent<Rigidbody2D>()->setVelocity({3, 0});
    GameObject& child = scene().createObject("Rock", &parent.transform());
    child.transform().setLocalPosition({0, -0.6f, 0});
    auto& rb = child.addComponent<Rigidbody2D>();
    rb.setKinematic(true);
    frames(30);
    Vec2 offset = (child.transform().position() - parent.transform().position()).xy();
    EXPECT_NEAR(offset.x, 0, 1e-3f);
    EXPECT_NEAR(offset.y, -0.6f, 1e-3f);
    // One step of the parent's motion, 3 m/s * 0.02 s = 0.06 m, is the lag allowed between body
    // and object.
    EXPECT_NEAR(rb.position().x, child.transform().position().x, 0.06f) << "the body is where its object is";
    // Detached first, so what follows is the rock's own motion alone: 2 m/s for half a second is
    // about 1 m down, with no drift in x.
    child.transform().setParent(nullptr);
    rb.setVelocity({0, -2});
    Vec2 before = child.transform().position().xy();
    frames(30);
    EXPECT_NEAR(child.transform().position().x, before.x, 1e-4f);
    EXPECT_LT(child.transform().position().y, before.y - 0.5f);
}

}  // namespace
}  // namespace physics_test
