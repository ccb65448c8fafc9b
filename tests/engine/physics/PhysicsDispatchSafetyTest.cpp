/*
 * Checks that a collision handler may change the world it is being called from. Small components
 * destroy, disable or create objects inside onCollisionEnter; the first four tests put one on the
 * ground or on the ball, let the ball fall, and look at refs, contact counts or positions once the
 * frame is over. The last test has no handler and tears down a scene held together by joints
 * instead. Destroyed objects are watched through Ref, because a plain reference cannot tell
 * whether its target still lives.
 */
#include <cstring>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class PhysicsDispatchSafetyTest : public PhysicsFixture {};

// Outlives the component that fills it in.
struct SelfDestructReport {
    int hits = 0;
    bool refValidInHandler = false;
    Ref<GameObject> self;
};

struct DestroySelfOnHit : Component {
    SelfDestructReport* report = nullptr;
    void onCollisionEnter(const Collision2D&) override {
        ++report->hits;
        // Taken before destroy() and read after it, so the flag tells whether the object outlives
        // the call itself.
        report->self.reset(&gameObject());
        gameObject().scene().destroy(gameObject());
        report->refValidInHandler = static_cast<bool>(report->self);
    }
};

struct DestroyOthersOnHit : Component {
    // Not owned; the test fills it before the first frame runs.
    std::vector<GameObject*> victims;
    void onCollisionEnter(const Collision2D&) override {
        for (GameObject* v : victims) gameObject().scene().destroy(*v);
    }
};

struct DisableOtherOnHit : Component {
    // Sits on the ground, so c.collider is the ball's, switched off while its own contact is being
    // reported.
    void onCollisionEnter(const Collision2D& c) override { c.collider->setEnabled(false); }
};

struct SpawnOnHit : Component {
    Ref<GameObject> spawned;
    void onCollisionEnter(const Collision2D&) override {
        // One box is enough: later contacts add nothing while the first one lives.
        if (spawned) return;
        GameObject& o = gameObject().scene().createObject("Spawned");
        o.transform().setPosition(Vec2{20, 0});
        o.addComponent<BoxCollider2D>(Vec2{1, 1});
        spawned.reset(&o);
    }
};

TEST_F(PhysicsDispatchSafetyTest, DestroyInsideHandlerTakesEffectAtEndOfFrame) {
    GameObject& ground = box("Ground", {0, -1}, {10, 1}, false);
    auto& logGround = ground.addComponent<ContactLog>();
    GameObject& b = ball("Ball", {0, 1}, 0.5f, true);
    SelfDestructReport report;
    b.addComponent<DestroySelfOnHit>().report = &report;
    Ref<GameObject> ballRef(b);
    Ref<Collider2D> colRef(b.getComponent<Collider2D>());

    // Stops at the frame of the landing, so the checks below see the state right after it. The
    // ball falls 1 m, which takes about 27 frames; 120 is only an upper limit.
    for (int i = 0; i < 120 && logGround.hits.empty(); ++i) frames(1);
    ASSERT_EQ(logGround.hits.size(), 1u);
    EXPECT_EQ(report.hits, 1);
    EXPECT_TRUE(report.refValidInHandler);  // still there until the end of that frame
    EXPECT_FALSE(report.self);
    EXPECT_FALSE(ballRef);
    EXPECT_FALSE(colRef);
    frames(60);
    EXPECT_EQ(logGround.hits.size(), 1u);
    EXPECT_EQ(report.hits, 1);
}

TEST_F(PhysicsDispatchSafetyTest, EventsOfCollidersDestroyedMeanwhileAreSkipped) {
    GameObject& ground = box("Ground", {0, -1}, {20, 1}, false);
    auto& logGround = ground.addComponent<ContactLog>();
    auto& reaper = ground.addComponent<DestroyOthersOnHit>();
    // Identical balls side by side land in the same step.
    GameObject& a = ball("A", {-3, 1}, 0.5f, true);
    GameObject& b = ball("B", {3, 1}, 0.5f, true);
    reaper.victims = {&a, &b};
    Ref<GameObject> ra(a), rb(b);

    for (int i = 0; i < 120 && logGround.hits.empty(); ++i) frames(1);
    // The first landing destroyed both; the second landing of that step was not delivered.
    EXPECT_EQ(logGround.hits.size(), 1u);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    frames(30);
    EXPECT_EQ(logGround.hits.size(), 1u);
}

TEST_F(PhysicsDispatchSafetyTest, HandlerMayDisableTheOtherCollider) {
    GameObject& ground = box("Ground", {0, -1}, {10, 1}, false);
    ground.addComponent<DisableOtherOnHit>();
    GameObject& b = ball("Ball", {0, 1}, 0.5f, true);
    // The landing comes after about 0.45 s. Even from a standstill at y = 0 the remaining second
    // is worth some 5 m of fall, well past the -2 checked below.
    frames(90);
    EXPECT_FALSE(b.getComponent<Collider2D>()->inSimulation());
    EXPECT_LT(b.transform().position().y, -2.0f);
}

TEST_F(PhysicsDispatchSafetyTest, HandlerMayCreateColliders) {
    GameObject& ground = box("Ground", {0, -1}, {10, 1}, false);
    auto& spawner = ground.addComponent<SpawnOnHit>();
    ball("Ball", {0, 1}, 0.5f, true);
    frames(60);
    ASSERT_TRUE(spawner.spawned);
    // The ray runs from x = 15 to 25 and the ground ends at x = 5, so only the spawned box, with
    // its near face at 19.5, lies in its way.
    auto hit = Physics2D::raycast({15, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider->gameObject(), spawner.spawned.get());
}

TEST_F(PhysicsDispatchSafetyTest, DestroyingTheWholeSceneWithJointsAndBodies) {
    box("Ground", {0, -1}, {10, 1}, false);
    GameObject& a = box("A", {0, 2}, {1, 0.5f}, true);
    a.addComponent<HingeJoint2D>().setAnchor({0.5f, 0});
    GameObject& b = box("B", {1, 2}, {1, 0.5f}, true);
    b.addComponent<HingeJoint2D>().setConnectedBody(a.getComponent<Rigidbody2D>());
    frames(10);
    // B's hinge is connected to this body, so its joint has to go too although B itself stays.
    scene().destroy(*a.getComponent<Rigidbody2D>());  // the component alone
    frames(10);
    EXPECT_FALSE(b.getComponent<HingeJoint2D>()->hasJoint());
    // A's collider stays, now on a static body of its own.
    EXPECT_TRUE(a.getComponent<Collider2D>()->ownsBody());
    SceneManager::reset();  // everything at once, joints, bodies and the world
    SUCCEED();
}

}  // namespace
}  // namespace physics_test
