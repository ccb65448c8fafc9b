/*
 * Checks what happens around a hit: pooled debris and dust, the rebound from the pads, the springs
 * of the pads and the reflection sound. Some tests hand a made-up collision straight to a handler,
 * which allows exact speeds and contact points; others let a body fall and run frames until the
 * physics has done its part. Pool members are switched on when used and go idle again, so counting
 * active members tells how many effects were shown. Played sounds are kept in a static list that
 * is cleared once the stage has settled.
 */
#include "StageFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/manager/StageManager.h"
#include "game/objects/EffectPool.h"
#include "game/objects/Ground.h"
#include "game/objects/ReflectionBlock.h"
#include "game/objects/Spring.h"

namespace canopy::testing {
namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::SceneManager;
using engine::Vec2;

class BouncingAndEffectsTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // A row of three pads at (-1, -3.3), a target well away from everything.
        loadStage(stageText({basics(1), rec("ReflectionObject", 3, -1, -3.3f), rec("TargetObject", 0, 6, -3.45f)}));
        frames(2);
        engine::AudioSystem::clearPlayed();
    }
    EffectPool& pool() { return *EffectPool::getInstance(); }
    ReflectionBlock& block() { return *SceneManager::active().findObjectOfType<ReflectionBlock>(); }
    static int busy(const std::vector<engine::Ref<GameObject>>& set) {
        int n = 0;
        for (const auto& m : set) n += m && m->activeSelf();
        return n;
    }
    // A free round body, as a monkey or a rock would be.
    Rigidbody2D& ball(const char* name, engine::Vec3 at, float mass = 1) {
        GameObject& g = SceneManager::active().createObject(name);
        g.transform().setPosition(at);
        auto& body = g.addComponent<Rigidbody2D>();
        body.setMass(mass);
        g.addComponent<engine::CircleCollider2D>().setRadius(0.25f);
        return body;
    }
    // Builds a collision by hand, so that a handler can be called without a physics step. The
    // contact lies at the centre of other; body may be null for an object without a rigidbody. The
    // body's own velocity is not touched, so a test sets it first as the speed after the bounce.
    static engine::Collision2D hit(GameObject& other, Rigidbody2D* body, Vec2 relative) {
        engine::Collision2D c;
        c.gameObject = &other;
        c.rigidbody = body;
        c.relativeVelocity = relative;
        c.contacts = {other.transform().position().xy()};
        return c;
    }
};

TEST_F(BouncingAndEffectsTest, PoolPlaysTheFirstIdleMemberAndTakesItBackWhenDone) {
    ASSERT_EQ(pool().iceEffects.size(), 10u);
    ASSERT_EQ(pool().dusts.size(), 20u);
    ASSERT_EQ(pool().groundDusts.size(), 10u);
    ASSERT_EQ(pool().bonusEffects.size(), 5u);
    for (int i = 0; i < 11; ++i) pool().usingEffect("IceObject", {1, 2}, 2);
    EXPECT_EQ(busy(pool().iceEffects), 10) << "an eleventh break while ten play shows nothing";
    GameObject& first = *pool().iceEffects.front();
    // Shape index 2 gives scale 0.7, and an index without an entry, such as 42 below, falls back
    // to 0.6.
    EXPECT_FLOAT_EQ(first.transform().localScale().x, 0.7f) << "an LRectangle's debris";
    EXPECT_EQ(first.transform().position(), (engine::Vec3{1, 2, 0}));
    auto* pieces = first.getComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(pieces, nullptr);
    EXPECT_GT(pieces->particleCount(), 0) << "the burst is born where the effect was placed";

    // Back in the pool once the particles are done, and reused from there: the same objects.
    ASSERT_TRUE(runUntil([&] { return busy(pool().iceEffects) == 0; }, 400));
    const engine::GameObject* before = pool().iceEffects.front().get();
    pool().usingEffect("IceObject", {-3, 0}, 42);
    EXPECT_EQ(pool().iceEffects.front().get(), before);
    EXPECT_TRUE(before->activeSelf());
    EXPECT_FLOAT_EQ(before->transform().localScale().x, 0.6f) << "an unknown shape index";
}

TEST_F(BouncingAndEffectsTest, DebrisOnlyForIceWoodAndStone) {
    pool().usingEffect("WoodObject", {0, 0}, 0);
    pool().usingEffect("StoneObject", {0, 0}, 8);
    pool().usingEffect("IronObject", {0, 0}, 1);
    pool().usingEffect("SubObject", {0, 0}, 1);
    EXPECT_EQ(busy(pool().woodEffects), 1);
    EXPECT_FLOAT_EQ(pool().woodEffects.front()->transform().localScale().x, 0.5f);
    EXPECT_EQ(busy(pool().rockEffects), 1);
    EXPECT_EQ(busy(pool().iceEffects), 0);
    for (int i = 0; i < 6; ++i) pool().usingBonusEffect({0, 0});
    EXPECT_EQ(busy(pool().bonusEffects), 5);
}

TEST_F(BouncingAndEffectsTest, ReflectionBlockCapsTheReboundAndTamesRepeatedLowBounces) {
    ReflectionBlock& pads = block();
    Rigidbody2D& a = ball("Monkey A", {-1, 5, 0});
    Rigidbody2D& b = ball("Monkey B", {3, 5, 0});

    // (3, 14) has a length of about 14.3, so both parts are scaled by 10 / 14.3 to about (2.1,
    // 9.8) and the direction stays.
    a.setVelocity({3, 14});
    pads.onCollisionEnter(hit(a.gameObject(), &a, {0.2f, -14}));
    EXPECT_NEAR(a.velocity().length(), 10, 1e-4) << "a rebound faster than 10 leaves at exactly 10";
    EXPECT_NEAR(a.velocity().normalized().y, Vec2(3, 14).normalized().y, 1e-5) << "only the speed changes";

    // The speed is about 6.01, under the cap, so only the damping acts: 6 * 0.667 is about 4. It
    // needs the same object as at the last hit and little sideways speed, here 0.3.
    a.setVelocity({0.3f, 6});
    pads.onCollisionEnter(hit(a.gameObject(), &a, {0.3f, -6}));
    EXPECT_NEAR(a.velocity().y, 6 * 0.667f, 1e-4) << "the same object again with little sideways speed";

    a.setVelocity({2, 6});
    pads.onCollisionEnter(hit(a.gameObject(), &a, {2, -6}));
    EXPECT_FLOAT_EQ(a.velocity().y, 6) << "a sideways bounce is not slowed";

    // The hit by B replaces the remembered name, so A's next hit counts as a first one and keeps
    // its full 6, though it comes in with no sideways speed at all.
    pads.onCollisionEnter(hit(b.gameObject(), &b, {0, -3}));
    a.setVelocity({0, 6});
    pads.onCollisionEnter(hit(a.gameObject(), &a, {0, -6}));
    EXPECT_FLOAT_EQ(a.velocity().y, 6) << "another object in between resets the memory";
    EXPECT_EQ(pads.getCollObjectName(), "Monkey A");
}

TEST_F(BouncingAndEffectsTest, ReflectionSoundForEverythingButTheGround) {
    ReflectionBlock& pads = block();
    GameObject& ground = *SceneManager::findWithTag("GroundObject");
    GameObject& bodyless = SceneManager::active().createObject("Pillar");
    pads.onCollisionEnter(hit(ground, nullptr, {0, -3}));
    EXPECT_TRUE(engine::AudioSystem::played().empty());
    pads.onCollisionEnter(hit(bodyless, nullptr, {0, -3}));
    EXPECT_EQ(engine::AudioSystem::played(), (std::vector<std::string>{"CrashReflection"}));
    EXPECT_EQ(pads.getCollObjectName(), "") << "a bodyless object is not remembered";
}

TEST_F(BouncingAndEffectsTest, ABallDroppedOnThePadsBouncesAtMostTen) {
    Rigidbody2D& r = ball("Rock", {0, 3, 0}, 2);
    r.setVelocity({0, -16});
    float top = 0;
    bool bounced = false;
    // The condition also gathers data: it notes that the ball has begun to rise and the highest
    // upward speed seen, and it ends the run when the ball stops rising after its bounce.
    runUntil(
        [&] {
            if (r.velocity().y > 0) bounced = true;
            top = std::max(top, r.velocity().y);
            return bounced && r.velocity().y <= 0;
        },
        240);
    ASSERT_TRUE(bounced);
    EXPECT_LE(top, 10.001f);
    EXPECT_GT(top, 5) << "the pad still bounces";
    Spring* hitSpring = nullptr;
    for (auto& s : block().springs())
        if (s && s->power == 10) hitSpring = s.get();
    EXPECT_NE(hitSpring, nullptr) << "a heavy fast landing squeezes a spring at full power";
}

TEST_F(BouncingAndEffectsTest, SpringPowerFollowsTheLandingAndIgnoresALandingMeanwhile) {
    Spring& spring = *block().springs().front();
    struct Case {
        float mass, speed;
        int power;
    };
    // Heavier and faster landings squeeze harder in these cases: mass 0.5 at speed 1 gives power
    // 1, mass 1 at 7 gives 3, mass 2.5 at 20 gives 10.
    for (const Case& c : {Case{0.5f, 1, 1}, Case{1, 7, 3}, Case{2.5f, 20, 10}}) {
        SCOPED_TRACE(c.power);
        Rigidbody2D& body = ball("Lander", {20, 20, 0}, c.mass);
        // Kinematic keeps gravity from changing the speed, and the place far from the pads keeps
        // the body from setting off a spring by itself; the trigger is called by hand.
        body.setKinematic(true);
        body.setVelocity({0, -c.speed});
        spring.onTriggerEnter(*body.gameObject().getComponent<engine::Collider2D>());
        EXPECT_EQ(spring.power, c.power);
        EXPECT_TRUE(spring.isAnimationPlaying);
        spring.animationStart(10);  // a second landing during the animation
        EXPECT_EQ(spring.power, c.power);
        ASSERT_TRUE(runUntil([&] { return spring.isSpringDown; }, 10));
        // The compressed pose: coil squeezed by 0.075, plate lowered by 0.03 per power unit.
        EXPECT_NEAR(spring.centerTransform->transform().localScale().y, 1 - 0.075f * c.power, 1e-5);
        // At power 10 the coil is at 0.25 of its height and the plate at 0.2 - 0.3 = -0.1; at
        // power 3 they are at 0.775 and 0.11.
        EXPECT_NEAR(spring.upTransform->transform().localPosition().y, 0.2f - 0.03f * c.power, 1e-5);
        ASSERT_TRUE(runUntil([&] { return !spring.isAnimationPlaying; }, 10));
        EXPECT_FLOAT_EQ(spring.upTransform->transform().localPosition().y, Spring::kRestHeight);
        EXPECT_FLOAT_EQ(spring.centerTransform->transform().localScale().y, 1);
        SceneManager::active().destroy(body.gameObject());
        frames(1);
    }
    GameObject& ground = *SceneManager::findWithTag("GroundObject");
    spring.onTriggerEnter(*ground.getComponent<engine::Collider2D>());
    EXPECT_FALSE(spring.isAnimationPlaying) << "the ground never squeezes a spring";
}

// The frame a body's contact with the pads began.
struct ContactFrame : engine::Component {
    // Points at the frame counter of the running test, which must outlive this component; it is
    // set right after the component is added.
    const int* frame = nullptr;
    int at = -1;
    void onCollisionEnter(const engine::Collision2D& c) override {
        if (at < 0 && c.gameObject->tag == "ReflectionObject") at = *frame;
    }
};

// A landing squeezes the pad on its way down, at the latest in the frame the contact begins,
// slow or fast (faster than its trigger is deep in one physics step) and wherever within a
// step the body arrives.
TEST_F(BouncingAndEffectsTest, APadSqueezesNoLaterThanTheFrameItsLandingBegins) {
    for (float speed : {0.0f, 4.0f, 8.0f, 10.0f, 12.0f, 14.0f, 16.0f, 20.0f}) {
        for (float above : {0.0f, 0.04f, 0.08f, 0.12f, 0.16f, 0.2f}) {
            SCOPED_TRACE(::testing::Message() << speed << " units a second from " << above << " higher");
            Rigidbody2D& r = ball("Lander", {0.2f, -1.5f + above, 0});
            r.setVelocity({0, -speed});
            int frame = 0, squeezed = -1;
            auto& contact = r.gameObject().addComponent<ContactFrame>();
            contact.frame = &frame;
            float vyAtSqueeze = 0;
            // Runs until both the squeeze and the contact have been seen, at most 120 frames. Both
            // stay at -1 until then, so the asserts after the loop catch a body that never reached
            // a pad.
            for (; frame < 120 && (squeezed < 0 || contact.at < 0); ++frame) {
                frames(1);
                for (auto& sp : block().springs())
                    if (squeezed < 0 && sp && sp->isAnimationPlaying) {
                        squeezed = frame;
                        vyAtSqueeze = r.velocity().y;
                    }
            }
            ASSERT_GE(contact.at, 0);
            ASSERT_GE(squeezed, 0);
            EXPECT_LE(squeezed, contact.at);
            // An earlier squeeze is accepted only when the body was still moving down in that
            // frame; in the contact frame itself it may already be on its way up.
            EXPECT_TRUE(squeezed == contact.at || vyAtSqueeze < 0) << "squeezed while the body still comes down";
            SceneManager::active().destroy(r.gameObject());
            // A spring ignores landings while its animation runs, and a squeeze left over from
            // this body would be taken for the next one's, so the next drop waits until all
            // springs are at rest.
            ASSERT_TRUE(runUntil(
                [&] {
                    for (auto& sp : block().springs())
                        if (sp->isAnimationPlaying) return false;
                    return true;
                },
                30));
        }
    }
}

TEST_F(BouncingAndEffectsTest, HardLandingsOnTheGroundTopRaiseDust) {
    GameObject& floor = *SceneManager::findWithTag("GroundObject");
    Ground& ground = *floor.getComponent<Ground>();
    float top = floor.transform().position().y + floor.getComponent<engine::BoxCollider2D>()->size().y * 0.5f;
    Rigidbody2D& r = ball("Rock", {0, 0, 0});
    struct Case {
        Vec2 at, relative;
        bool dust;
    };
    // Dust needs both a hard hit and a contact near the top: 5.5 is enough in either direction,
    // 4.9 is not, and 7 from the side half a unit lower raises none.
    const Case cases[] = {
        {{1, top}, {0, -5.5f}, true},         // hard, on the top surface
        {{2, top + 0.15f}, {0, 5.5f}, true},  // within 0.2 of it
        {{3, top}, {0, -4.9f}, false},        // too soft
        {{4, top - 0.5f}, {-7, 0}, false},    // on the side
    };
    int expected = 0;
    for (const Case& c : cases) {
        engine::Collision2D col = hit(r.gameObject(), &r, c.relative);
        col.contacts = {c.at};
        ground.onCollisionEnter(col);
        expected += c.dust;
        // expected is a running total: no frames run between the cases, so the earlier dust is
        // still active and counted.
        EXPECT_EQ(busy(pool().groundDusts), expected) << c.at.x;
    }
    EXPECT_EQ(pool().groundDusts.front()->transform().position(), (engine::Vec3{1, top, 0}));
}

}  // namespace
}  // namespace canopy::testing
