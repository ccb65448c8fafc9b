// The seven skills: the same throw with and without the tap differs as each skill says, a
// braced monkey spends its skill for nothing, a second tap does nothing, the plain monkey has
// no skill at all.
#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/manager/StageManager.h"
#include "game/monkeys/Cercopithecus.h"
#include "game/monkeys/Gorilla.h"
#include "game/monkeys/Hylobatidae.h"
#include "game/monkeys/Lemur.h"
#include "game/monkeys/Nasalis.h"
#include "game/monkeys/Papio.h"
#include "game/monkeys/SubCercopithecus.h"
#include "game/objects/Brick.h"
#include "game/objects/ShootingTree.h"
#include "tests/game/monkeys/SkillFixture.h"

namespace canopy::testing {
namespace {

using engine::SceneManager;
using engine::Vec2;
using MS = Monkey::MonkeyState;

// The pull goes left and down, so the throw goes right and up. The distance checks below depend on
// this sign: a larger x at first contact means a longer flight.
constexpr Vec2 kPull{-1.3f, -0.8f};

// Both overloads dereference the component unchecked, so the object must carry a Rigidbody2D.
Vec2 velocityOf(const Monkey& m) { return m.getComponent<engine::Rigidbody2D>()->velocity(); }
Vec2 velocityOf(const engine::GameObject& g) { return g.getComponent<engine::Rigidbody2D>()->velocity(); }
Vec2 at(const engine::GameObject& g) { return g.transform().position().xy(); }

class SkillTest : public SkillFixture {};

TEST_F(SkillTest, MacacaRacesFurtherThanTheSameThrowWithoutTheTap) {
    auto plain = flight(MonkeyType::Macaca, kPull, -1);
    // Tearing down and setting up by hand inside a test gives the second throw a fresh stage, so
    // nothing from the first one can change its path.
    TearDown();
    SetUp();
    auto raced = flight(MonkeyType::Macaca, kPull, 12);
    // Each flight yields a point only if there was a contact, so both results are checked before
    // they are dereferenced.
    ASSERT_TRUE(plain && raced);
    EXPECT_GT(raced->x, plain->x + 2) << "2.5 times faster under half gravity";
}

TEST_F(SkillTest, GorillaPlungesNearerAndThrowsWhatIsAroundItUpwards) {
    auto plain = flight(MonkeyType::Gorilla, kPull, -1);
    TearDown();
    SetUp();
    std::string row;
    for (int i = 0; i < 9; ++i) append(row, rec("WoodObject", 6, -5.0f + 1.2f * static_cast<float>(i), -3.425f));
    auto plunged = flight(MonkeyType::Gorilla, kPull, 12, row);
    ASSERT_TRUE(plain && plunged);
    EXPECT_LT(plunged->x, plain->x - 2);
    int thrownUp = 0, resting = 0;
    for (auto* g : SceneManager::findAllWithTag("WoodObject")) {
        float d = Vec2::distance(at(*g), *plunged);
        if (d < 2.0f) {
            EXPECT_GT(velocityOf(*g).y, 1.0f) << "a crate around the landing point flies up, at " << d;
            thrownUp++;
        }
        if (d > 3.5f && std::fabs(velocityOf(*g).y) < 0.1f) resting++;
    }
    EXPECT_GE(thrownUp, 1);
    EXPECT_GE(resting, 2) << "crates out of the blast stay put";
}

// The gorilla is left out of the plain slow-speed exit; its own stop rule sends it off once it
// has come to rest, however long it rolled.
TEST_F(SkillTest, GorillaLeavesByItsOwnStopRule) {
    Monkey& m = load(MonkeyType::Gorilla);
    throwBy({-0.9f, -0.3f});
    // Contact has to come first: the wait for EXIT then covers only the rolling and settling, with
    // its own limit of 900 frames.
    ASSERT_TRUE(runUntil([&] { return m.getState() == MS::COLL; }, 600));
    ASSERT_TRUE(runUntil([&] { return m.getState() == MS::EXIT; }, 900)) << "it settles and leaves";
    EXPECT_FALSE(static_cast<Gorilla&>(m).isUseSkil);
    EXPECT_TRUE(static_cast<Gorilla&>(m).isStopChack);
}

// The splitter makes two children at +-angle with its own speed. Born at one point they never
// knock each other: through the first steps each keeps that heading and speed, whatever gravity
// adds to all three.
TEST_F(SkillTest, SplitterMakesTwoChildrenAtPlusAndMinusItsAngle) {
    for (Vec2 launch : {Vec2{-2, 5}, Vec2{6, 2}, Vec2{6, -1}, Vec2{-5, 1}}) {
        SCOPED_TRACE(::testing::Message() << "launch " << launch.x << "," << launch.y);
        TearDown();
        SetUp();
        auto& m = static_cast<Cercopithecus&>(launched(MonkeyType::Cercopithecus, launch));
        Vec2 v = velocityOf(m);
        m.usingSkil();
        auto subs = SceneManager::active().findObjectsOfType<SubCercopithecus>();
        ASSERT_EQ(subs.size(), 2u);
        for (SubCercopithecus* s : subs) {
            // Flying left, the child is turned over so it is not drawn upside down.
            EXPECT_EQ(s->transform().localScale().y < 0, velocityOf(s->gameObject()).x < 0);
        }
        for (int frame = 0; frame <= 6; ++frame) {
            if (frame > 0) frames(1);
            Vec2 fall = velocityOf(m) - v;  // what gravity gave the parent, the same for each child
            for (SubCercopithecus* s : subs) {
                SCOPED_TRACE(::testing::Message() << "frame " << frame << ", child " << s->index);
                Vec2 own = velocityOf(s->gameObject()) - fall;
                EXPECT_NEAR(own.length(), v.length(), 1e-3f);
                float turn = engine::wrapDegrees(engine::angleDegrees(own) - engine::angleDegrees(v) + 180) - 180;
                EXPECT_NEAR(turn, s->index == 0 ? m.angle : -m.angle, 0.01f);
            }
        }
        EXPECT_EQ(m.getState(), MS::THOW) << "the parent flies on";
    }
}

// What a split-off monkey touched first, and whether its own first-contact rule had run by then.
struct FirstTouch : engine::Component {
    engine::Ref<SubCercopithecus> sub;
    std::string tag;
    bool handled = false;
    void onCollisionEnter(const engine::Collision2D& c) override {
        if (!tag.empty()) return;
        tag = c.gameObject->tag;
        handled = sub && sub->getIsOnColl();
    }
};

// Born at one point, the children do not touch each other: the first thing each touches is
// the block it flies into, and there its first contact is handled (line ended, crash played).
TEST_F(SkillTest, EachSplitChildsFirstContactIsTheBlockItMeets) {
    std::string column;
    for (int k = 0; k < 6; ++k) append(column, rec("WoodObject", 6, -4.5f, -3.425f + 0.75f * static_cast<float>(k)));
    Monkey& m = load(MonkeyType::Cercopithecus, column);
    m.transform().setPosition({-7, 0, 0});
    m.thow({6, -1, 0});
    frames(8);
    engine::AudioSystem::clearPlayed();
    m.usingSkil();
    auto subs = SceneManager::active().findObjectsOfType<SubCercopithecus>();
    ASSERT_EQ(subs.size(), 2u);
    std::vector<FirstTouch*> touches;
    for (SubCercopithecus* s : subs) {
        touches.push_back(&s->gameObject().addComponent<FirstTouch>());
        touches.back()->sub = engine::Ref<SubCercopithecus>(s);
    }
    ASSERT_TRUE(runUntil([&] { return subs[0]->getIsOnColl() && subs[1]->getIsOnColl(); }, 120));
    for (FirstTouch* t : touches) {
        SCOPED_TRACE(t->sub->index);
        EXPECT_EQ(t->tag, "WoodObject");
        EXPECT_TRUE(t->handled);
    }
    const auto& played = engine::AudioSystem::played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "CrashMonkey"), 3) << "the parent's and one for each child";
    EXPECT_GE(tree().subMovingLineRengerer1->positionCount(), 2);
    EXPECT_GE(tree().subMovingLineRengerer2->positionCount(), 2);

    // One born against a block meets it in its first physics step, which may come before it
    // has started: born on three frames in a row, at least one is.
    engine::AudioSystem::clearPlayed();
    std::vector<SubCercopithecus*> born;
    for (int i = 0; i < 3; ++i) {
        float x = 2.0f + 1.5f * static_cast<float>(i);
        crate({x, 2});
        auto& child = SceneManager::active().instantiate(static_cast<Cercopithecus&>(m).subGoldMonkeyPref,
                                                         engine::Vec3{x, 2.6f, 0}, 0);
        child.getComponent<engine::Rigidbody2D>()->setVelocity({0, -4});
        born.push_back(child.getComponent<SubCercopithecus>());
        frames(1);
    }
    frames(2);
    for (SubCercopithecus* s : born) EXPECT_TRUE(s->getIsOnColl());
    EXPECT_EQ(std::count(played.begin(), played.end(), "CrashMonkey"), 3);
}

TEST_F(SkillTest, GibbonsRockFallsStraightDown) {
    auto& m = static_cast<Hylobatidae&>(launched(MonkeyType::Hylobatidae, {5, 2}));
    // The handle is taken while the rock still hangs on the gibbon, so the test can follow it
    // after it has been let go.
    engine::Ref<engine::GameObject> rock = m.rock;
    m.usingSkil();
    frames(10);  // thrown 0.1 s after the tap
    ASSERT_TRUE(rock);
    ASSERT_EQ(rock->transform().parent(), nullptr);
    // The start is measured only after the release. Until then the rock travels with the gibbon,
    // and its x would not hold still.
    Vec2 start = at(*rock);
    frames(20);
    EXPECT_NEAR(at(*rock).x, start.x, 0.02f);
    EXPECT_LT(at(*rock).y, start.y - 1);
    EXPECT_GT(at(m.gameObject()).x, start.x + 1) << "the gibbon flies on without it";
}

// Each push reaches bodies only inside its shape: the baboon's 90-degree cone ahead, the
// proboscis monkey's quarter below.
TEST_F(SkillTest, PushesMoveOnlyTheBodiesInsideTheirConeOrSector) {
    // The angle says where the crate stands as seen from the monkey, counted from straight right.
    // The monkey flies at {6, 0}, so the baboon's cone spans -45 to 45: 30 is inside and 60
    // outside. The quarter below spans 225 to 315: 240 is inside and 200 outside.
    struct Case {
        MonkeyType type;
        float angle;
        bool pushed;
    } cases[] = {{MonkeyType::Papio, 30, true},     {MonkeyType::Papio, -30, true},   {MonkeyType::Papio, 60, false},
                 {MonkeyType::Papio, 180, false},   {MonkeyType::Nasalis, 270, true}, {MonkeyType::Nasalis, 240, true},
                 {MonkeyType::Nasalis, 200, false}, {MonkeyType::Nasalis, 90, false}, {MonkeyType::Nasalis, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Monkey::typeName(c.type)) + " " + std::to_string(c.angle));
        TearDown();
        SetUp();
        Monkey& m = launched(c.type, {6, 0});
        Vec2 p = at(m.gameObject());
        // The distance is the same 1.6 in every case, so only the direction decides. At 30 degrees
        // the crate stands about 1.39 to the right and 0.8 up.
        engine::GameObject& box = crate(p + engine::rotateDegrees({1.6f, 0}, c.angle));
        Brick& brick = *box.getComponent<Brick>();
        float hp = brick.getHp();
        m.usingSkil();
        // No frame runs between the skill and this reading, so the speed comes from the push
        // itself and not from gravity.
        float speed = velocityOf(box).length();
        if (c.pushed) {
            EXPECT_GT(speed, 5.0f);
            EXPECT_LT(brick.getHp(), hp) << "worn down";
            // The dot product of two unit vectors is the cosine of the angle between them, so 0.99
            // allows a deviation of about 8 degrees.
            Vec2 dir = velocityOf(box).normalized(), away = (at(box) - p).normalized();
            EXPECT_GT(Vec2::dot(dir, away), 0.99f) << "straight away from the monkey";
        } else {
            EXPECT_LT(speed, 0.5f);
            EXPECT_EQ(brick.getHp(), hp);
        }
    }
}

TEST_F(SkillTest, ConeAndDiveFollowTheirAngles) {
    // Heading 10 degrees: the cone wraps through 0.
    for (float a : {326.0f, 359.0f, 0.0f, 54.0f}) EXPECT_TRUE(Papio::inCone(10, a)) << a;
    // With half the cone being 45 degrees, heading 10 has its edges at 325 and 55. 324 and 56 lie
    // one degree outside, just as 326 and 54 above lie one degree inside.
    for (float a : {324.0f, 56.0f, 180.0f}) EXPECT_FALSE(Papio::inCone(10, a)) << a;
    // Heading 180 puts the edges at 135 and 225, so 136 is just in and 226 just out.
    EXPECT_TRUE(Papio::inCone(180, 136));
    EXPECT_FALSE(Papio::inCone(180, 226));
    // Flying left with angle -45 the dive goes down and to the left (-135 degrees).
    Vec2 d = Nasalis::diveDirection(-3, -45);
    EXPECT_NEAR(engine::angleDegrees(d), engine::wrapDegrees(-135), 1e-3f);
    // Flying right, the angle is used as it is; only the sign of the horizontal speed mirrors it.
    Vec2 r = Nasalis::diveDirection(3, -45);
    EXPECT_NEAR(engine::angleDegrees(r), engine::wrapDegrees(-45), 1e-3f);
}

TEST_F(SkillTest, NasalisDivesAlongItsAngleAtItsLaunchSpeed) {
    auto& m = static_cast<Nasalis&>(launched(MonkeyType::Nasalis, {6, 1}));
    m.usingSkil();
    Vec2 v = velocityOf(m);
    EXPECT_NEAR(engine::angleDegrees(v), engine::wrapDegrees(m.angle), 0.01f);
    // The dive takes its length from the speed field and not from the {6, 1} it was flying at, so
    // the velocity is replaced and not merely turned.
    EXPECT_NEAR(v.length(), m.speed * 1.5f, 1e-3f);
    EXPECT_TRUE(m.getIsUseSkil());
}

TEST_F(SkillTest, LemurTailBatsWhatItSweepsAndSpinsOnce) {
    // The lemur drifts at only 0.5, so the crates at 1.0 and 2.4 above it stay close to those
    // distances while the tail turns.
    auto& m = static_cast<Lemur&>(launched(MonkeyType::Lemur, {0.5f, 0}));
    Vec2 p = at(m.gameObject());
    engine::Ref<engine::GameObject> near = &crate(p + Vec2{0, 1.0f});
    engine::Ref<engine::GameObject> far = &crate(p + Vec2{0, 2.4f});
    m.usingSkil();
    ASSERT_TRUE(m.tail->enabled());
    float nearSide = 0, farSide = 0;
    // The peak sideways speed is kept over the frames, because a batted crate may have slowed down
    // again by the end of the spin. Gravity changes only y, so x shows the tail's work alone. The
    // handles are tested each frame in case a crate is gone.
    runUntil(
        [&] {
            if (near) nearSide = std::max(nearSide, std::fabs(velocityOf(*near).x));
            if (far) farSide = std::max(farSide, std::fabs(velocityOf(*far).x));
            return !m.tail->enabled();
        },
        60);
    EXPECT_FALSE(m.tail->enabled()) << "half a second of spin";
    EXPECT_GE(m.skilTime, 0.5f);
    EXPECT_GT(nearSide, 1.0f) << "batted sideways";
    EXPECT_LT(farSide, 0.1f) << "out of the tail's reach";
}

// With the look-ahead bracing for a hit ("wing_02") the tap spends the skill and nothing
// happens, except that the proboscis monkey always dives and the gorilla still blasts at its
// next contact (without the plunge).
TEST_F(SkillTest, BracedForImpactTheSkillIsSpentWithoutEffect) {
    for (MonkeyType t : {MonkeyType::Cercopithecus, MonkeyType::Papio, MonkeyType::Macaca, MonkeyType::Lemur,
                         MonkeyType::Hylobatidae, MonkeyType::Nasalis, MonkeyType::Gorilla}) {
        SCOPED_TRACE(Monkey::typeName(t));
        TearDown();
        SetUp();
        Monkey& m = launched(t, {6, 0});
        // The crate stands about 11 degrees above the line of flight, well inside the baboon's
        // cone, so a push that still worked would show on it.
        engine::GameObject& box = crate(at(m.gameObject()) + Vec2{1.6f, 0.3f});
        // The bracing animation is set by hand on track 0 right before the skill, with no frame in
        // between that could replace it.
        m.gameObject().getComponentInChildren<engine::SkeletonAnimation>()->setAnimation(0, "wing_02", false);
        Vec2 before = velocityOf(m);
        m.usingSkil();
        EXPECT_TRUE(m.skillSpent());
        EXPECT_FALSE(m.getIsPossibleSkil());
        Vec2 after = velocityOf(m);
        if (t == MonkeyType::Nasalis) {
            EXPECT_NEAR(engine::angleDegrees(after), engine::wrapDegrees(static_cast<Nasalis&>(m).angle), 0.01f);
            // The dive changes course by design, so the checks for an unchanged flight below do
            // not apply to this species.
            continue;
        }
        EXPECT_NEAR(Vec2::distance(after, before), 0.0f, 1e-4f) << "no change of course";
        EXPECT_LT(velocityOf(box).length(), 0.1f) << "nothing pushed";
        if (t == MonkeyType::Gorilla) {
            EXPECT_TRUE(static_cast<Gorilla&>(m).isUseSkil) << "blasts at its next contact";
        }
        // The gibbon's rock leaves 0.1 s after the tap, so a release that was wrongly scheduled
        // would show only after some frames.
        frames(12);
        EXPECT_EQ(splits(), 0);
        if (t == MonkeyType::Hylobatidae) {
            EXPECT_NE(static_cast<Hylobatidae&>(m).rock->transform().parent(), nullptr);
        }
        if (t == MonkeyType::Lemur) {
            EXPECT_FALSE(static_cast<Lemur&>(m).tail->enabled());
        }
    }
}

TEST_F(SkillTest, ASecondTapDoesNothing) {
    Monkey& m = load(MonkeyType::Cercopithecus);
    throwBy(kPull);
    // A few frames pass so that the tap falls in flight, clear of the release.
    frames(8);
    tap();
    ASSERT_EQ(splits(), 2);
    frames(3);
    tap();
    EXPECT_EQ(splits(), 2);
    TearDown();
    SetUp();
    Monkey& mac = load(MonkeyType::Macaca);
    throwBy(kPull);
    frames(8);
    tap();
    float raced = velocityOf(mac).length();
    tap();
    // Another race would multiply the speed by about 2.5, far above the factor of 1.2 allowed
    // here.
    EXPECT_LT(velocityOf(mac).length(), raced * 1.2f) << "not raced again";
    (void)m;
}

TEST_F(SkillTest, PlainMonkeyHasNoSkill) {
    Monkey& m = load(MonkeyType::Baby);
    throwBy(kPull);
    frames(8);
    Vec2 v = velocityOf(m);
    tap();
    EXPECT_FALSE(m.skillSpent());
    // The tap did not use anything up: the skill flag stays as it was before the throw.
    EXPECT_TRUE(m.getIsPossibleSkil());
    EXPECT_LT(Vec2::distance(velocityOf(m), v), 0.5f);
}

// The split-off monkeys fly and hit like bodies, draw trails 2 and 3, report nothing to the
// stage controller, and once settled leave and are switched off, not destroyed.
TEST_F(SkillTest, SplitMonkeysLeaveAndAreSwitchedOffNotDestroyed) {
    Monkey& m = load(MonkeyType::Cercopithecus);
    throwBy(kPull);
    frames(8);
    tap();
    auto subs = SceneManager::active().findObjectsOfType<SubCercopithecus>();
    ASSERT_EQ(subs.size(), 2u);
    // The search returns plain pointers, while the test runs on for many frames. A Ref turns false
    // once its object is destroyed, which is what tells switched off from destroyed below.
    std::vector<engine::Ref<SubCercopithecus>> refs(subs.begin(), subs.end());
    // Both children must have hit something before their trails are read and the wait for their
    // leaving begins.
    ASSERT_TRUE(runUntil([&] { return refs[0]->getIsOnColl() && refs[1]->getIsOnColl(); }, 600));
    EXPECT_GE(tree().subMovingLineRengerer1->positionCount(), 2);
    EXPECT_GE(tree().subMovingLineRengerer2->positionCount(), 2);
    ASSERT_TRUE(
        runUntil([&] { return !refs[0]->gameObject().activeSelf() && !refs[1]->gameObject().activeSelf(); }, 2400));
    EXPECT_TRUE(refs[0] && refs[1]) << "switched off, still there";
    // The count still includes the two after they were switched off.
    EXPECT_EQ(splits(), 2);
    EXPECT_EQ(StageManager::getInstance()->getNowMonkey(), 1) << "only the parent reports itself done";
    (void)m;
}

}  // namespace
}  // namespace canopy::testing
