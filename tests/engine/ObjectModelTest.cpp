/*
 * Builds small scenes, steps them with GameLoop::frame and checks hook order, deferred
 * destruction, lookups, activity, world poses and random sequences. The helper components either
 * record the hooks called on them or change the scene from inside a hook, and the tests read their
 * fields between frames. The scene manager and the clock are shared by the whole process, so the
 * fixture resets both before a test and the scenes again afterwards. Destroying an object or
 * calling load only files a request that the next frame carries out at its end, so those tests
 * step a frame between acting and checking.
 */
#include <gtest/gtest.h>

#include "engine/core/GameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Writes "id:hook" strings to a vector it does not own. With a null log the hooks do nothing,
// which covers awake, since that runs inside addComponent before a test can set the field. The
// vector must outlive the component or be detached first, because disabling and destroying write
// to it too.
struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    std::string id;
    void say(const std::string& what) {
        if (log) log->push_back(id + ":" + what);
    }
    void awake() override { say("awake"); }
    void onEnable() override { say("enable"); }
    void start() override { say("start"); }
    void update() override { say("update"); }
    void onDisable() override { say("disable"); }
    void onDestroy() override { say("destroy"); }
};

// Looks for a Recorder on its own object while awake runs, so the flag tells whether the Recorder
// had been added by that moment.
struct Sibling : Component {
    bool sawRecorder = false;
    void awake() override { sawRecorder = getComponent<Recorder>() != nullptr; }
};

struct Saver : Component {
    void onDestroy() override {
        // The children are still attached while onDestroy runs, so find can reach the mark. Making
        // it a root takes it out of the hierarchy that is about to go. Without such a child
        // nothing happens.
        if (Transform* mark = transform().find("Mark")) mark->setParent(nullptr);
    }
};

class ObjectModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::reset();
        Time::reset();
    }
    // Runs after the test body's locals are gone, so a component that still points at one of them
    // has to be detached before the body ends.
    void TearDown() override { SceneManager::reset(); }
};

TEST_F(ObjectModelTest, HooksRunInOrderAndDestructionIsDeferred) {
    std::vector<std::string> log;
    Scene& s = SceneManager::active();
    auto& o = s.createObject("a");
    auto& r = o.addComponent<Recorder>();
    r.log = &log;
    r.id = "a";
    log.clear();  // awake ran before the log was attached
    GameLoop::frame(1.0f / 60);
    // The first frame gives both start and update, in that order. The second frame below shows
    // that start does not repeat.
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:update"}));
    log.clear();
    // The references o and r dangle once the object is gone. A Ref turns false instead, so it can
    // still be asked afterwards.
    Ref<GameObject> ref(o);
    Ref<Recorder> cref(r);
    s.destroy(o);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    EXPECT_EQ(s.find("a"), &o);
    GameLoop::frame(1.0f / 60);
    // The object still gets its update in the frame that removes it. Disable then comes before
    // destroy.
    EXPECT_EQ(log, (std::vector<std::string>{"a:update", "a:disable", "a:destroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_EQ(s.find("a"), nullptr);
}

TEST_F(ObjectModelTest, PrefabAwakesAfterWholeBuild) {
    // Sibling is added before Recorder on purpose. If awake ran at each addComponent, as it does
    // on a live object, Sibling would find no Recorder yet and sawRecorder would stay false.
    Prefab p{"Thing", [](GameObject& root) {
                 root.addComponent<Sibling>();
                 root.addComponent<Recorder>();
             }};
    auto& o = SceneManager::active().instantiate(p, {1, 2, 0}, 30);
    EXPECT_TRUE(o.getComponent<Sibling>()->sawRecorder);
    EXPECT_EQ(o.name, "Thing");
    EXPECT_FLOAT_EQ(o.transform().position().x, 1);
    EXPECT_FLOAT_EQ(o.transform().rotation(), 30);
}

TEST_F(ObjectModelTest, DestroyingParentTakesChildrenUnlessDetachedInOnDestroy) {
    Scene& s = SceneManager::active();
    auto& parent = s.createObject("target");
    parent.addComponent<Saver>();
    auto& mark = s.createObject("Mark", &parent.transform());
    auto& other = s.createObject("leaf", &parent.transform());
    // Taken while the three objects are alive, since two of the plain references dangle after the
    // second frame.
    Ref<GameObject> markRef(mark), otherRef(other), parentRef(parent);
    GameLoop::frame(1.0f / 60);
    s.destroy(parent);
    GameLoop::frame(1.0f / 60);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(otherRef);
    // An assertion that ends the test, because the next line goes through the Ref.
    ASSERT_TRUE(markRef);
    EXPECT_EQ(markRef->transform().parent(), nullptr);
    // A further frame shows that the detached object was really spared and not just removed one
    // frame later.
    GameLoop::frame(1.0f / 60);
    EXPECT_TRUE(markRef);
}

TEST_F(ObjectModelTest, LookupsFollowCreationAndChildOrder) {
    Scene& s = SceneManager::active();
    auto& a = s.createObject("a");
    a.tag = "T";
    auto& b = s.createObject("b");
    b.tag = "T";
    // Created last but placed under a. A walk down the hierarchy would give a, c, b, while the tag
    // lookup below has to give the creation order a, b, c.
    auto& c = s.createObject("c", &a.transform());
    c.tag = "T";
    // The recorders are added in the order a, c, b, so the a, b, c expected below comes from the
    // objects' order and not from the order in which components were added.
    a.addComponent<Recorder>().id = "a";
    c.addComponent<Recorder>().id = "c";
    b.addComponent<Recorder>().id = "b";
    auto all = s.findAllWithTag("T");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], &a);
    EXPECT_EQ(all[1], &b);
    EXPECT_EQ(all[2], &c);
    auto recs = s.findObjectsOfType<Recorder>();
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(recs[0]->id, "a");
    EXPECT_EQ(recs[1]->id, "b");
    EXPECT_EQ(recs[2]->id, "c");
    // The search includes the object it starts from, hence two results: a's own recorder and then
    // c's.
    auto inChildren = a.getComponentsInChildren<Recorder>();
    ASSERT_EQ(inChildren.size(), 2u);
    EXPECT_EQ(inChildren[1]->id, "c");
    c.setActive(false);
    // Inactive children are left out unless the argument is true. The lookup by name below skips
    // them as well.
    EXPECT_EQ(a.getComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(a.getComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(s.find("c"), nullptr);
}

TEST_F(ObjectModelTest, ActivityFollowsParentsThroughReparenting) {
    std::vector<std::string> log;
    Scene& s = SceneManager::active();
    auto& off = s.createObject("off");
    off.setActive(false);
    auto& holder = s.createObject("holder");
    auto& child = s.createObject("child", &holder.transform());
    auto& r = child.addComponent<Recorder>();
    r.log = &log;
    r.id = "c";
    // Moving under an inactive parent disables the child's components at once, without a frame.
    // The child's own flag stays true, so only the combined state changes.
    child.transform().setParent(&off.transform());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    child.transform().setParent(&holder.transform());
    EXPECT_TRUE(child.activeInHierarchy());
    holder.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    holder.setActive(true);
    // One entry for each change of the combined state: under off, back under holder, holder off,
    // holder on. There is no start or update, as no frame has run.
    EXPECT_EQ(log, (std::vector<std::string>{"c:disable", "c:enable", "c:disable", "c:enable"}));
    r.log = nullptr;  // the log goes out of scope before the scene is cleared
}

TEST_F(ObjectModelTest, SceneLoadKeepsPersistentObjects) {
    // The callbacks fill a scene when it is loaded. Registering them creates no objects yet.
    SceneManager::registerScene("One", [](Scene& s) { s.createObject("local"); });
    SceneManager::registerScene("Two", [](Scene& s) { s.createObject("other"); });
    SceneManager::loadNow("One");
    auto& keeper = SceneManager::active().createObject("keeper");
    // Comparing ids after the load proves that the same object survived, and not a new one with
    // the same name.
    auto id = keeper.instanceId();
    SceneManager::markPersistent(keeper);
    Ref<GameObject> local(SceneManager::find("local"));
    SceneManager::load("Two");
    EXPECT_EQ(SceneManager::activeName(), "One") << "a load waits for the end of the frame";
    GameLoop::frame(1.0f / 60);
    EXPECT_EQ(SceneManager::activeName(), "Two");
    EXPECT_FALSE(local);
    ASSERT_NE(SceneManager::find("keeper"), nullptr);
    EXPECT_EQ(SceneManager::find("keeper")->instanceId(), id);
    EXPECT_NE(SceneManager::find("other"), nullptr);
}

TEST_F(ObjectModelTest, TransformWorldLocalRoundTrip) {
    Scene& s = SceneManager::active();
    auto& p = s.createObject("p");
    p.transform().setLocalPosition({2, 1, 0});
    p.transform().setLocalRotation(90);
    p.transform().setLocalScale({2, 2, 1});
    auto& c = s.createObject("c", &p.transform());
    c.transform().setLocalPosition({1, 0, 0});
    // The child's (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2) and moved by (2,
    // 1), which gives (2, 3).
    Vec3 w = c.transform().position();
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.y, 3, 1e-5);
    c.transform().setPosition({0, 0, 0});
    EXPECT_NEAR(c.transform().position().x, 0, 1e-5);
    EXPECT_NEAR(c.transform().position().y, 0, 1e-5);
    c.transform().setRotation(45);
    EXPECT_NEAR(c.transform().rotation(), 45, 1e-4);
    // World rotation is the parent's plus the local one, so 45 under a parent at 90 needs a local
    // -45.
    EXPECT_NEAR(c.transform().localRotation(), -45, 1e-4);
    // Going to world space and back has to undo the move, the turn and the scale together.
    Vec3 back = p.transform().inverseTransformPoint(p.transform().transformPoint({0.3f, -0.7f, 0}));
    EXPECT_NEAR(back.x, 0.3, 1e-5);
    EXPECT_NEAR(back.y, -0.7, 1e-5);
    EXPECT_EQ(c.transform().siblingIndex(), 0);
}

// World poses are cached; every way an ancestor can change must reach the grandchild.
TEST_F(ObjectModelTest, CachedWorldPoseFollowsEveryAncestorChange) {
    Scene& s = SceneManager::active();
    auto& a = s.createObject("a");
    auto& b = s.createObject("b", &a.transform());
    auto& c = s.createObject("c", &b.transform());
    c.transform().setLocalPosition({1, 0, 0});
    auto worldOfC = [&] { return c.transform().position(); };
    EXPECT_NEAR(worldOfC().x, 1, 1e-5);  // read once so the chain is cached

    // From here each step changes one ancestor and reads c again. A cached pose that was not
    // renewed would show the previous step's numbers. Here c is at 10 + 1 = 11.
    a.transform().setLocalPosition({10, 0, 0});
    EXPECT_NEAR(worldOfC().x, 11, 1e-5);
    b.transform().setLocalRotation(90);
    // Turning b by 90 degrees swings c's offset from (1, 0) to (0, 1), so c is at (10, 1).
    EXPECT_NEAR(worldOfC().x, 10, 1e-5);
    EXPECT_NEAR(worldOfC().y, 1, 1e-5);
    a.transform().setLocalScale({2, 2, 1});
    // Scaling a by 2 doubles the offset to (0, 2) and leaves a's own position alone.
    EXPECT_NEAR(worldOfC().x, 10, 1e-5);
    EXPECT_NEAR(worldOfC().y, 2, 1e-5);
    a.transform().rotate(90);
    // A quarter turn of a takes the offset (0, 2) to (-2, 0), so x is 10 - 2 = 8.
    EXPECT_NEAR(worldOfC().x, 8, 1e-5);
    EXPECT_NEAR(worldOfC().y, 0, 1e-5);

    // Re-parenting keeping the local pose moves the child to its new parent's frame.
    auto& d = s.createObject("d");
    d.transform().setLocalPosition({-5, 0, 0});
    b.transform().setParent(&d.transform(), false);
    // b keeps its 90 degree turn but loses a's scale and turn, so c's offset is (0, 1) again, now
    // measured from d at (-5, 0).
    EXPECT_NEAR(worldOfC().x, -5, 1e-5);
    EXPECT_NEAR(worldOfC().y, 1, 1e-5);
    d.transform().setPosition({0, 0, 0});
    EXPECT_NEAR(worldOfC().x, 0, 1e-5);

    // Placing by world position goes through the parent's cached inverse, which must follow too,
    // also when the world matrix was looked at (and cached again) since the change.
    auto placeC = [&](Vec3 w) {
        // The result is dropped on purpose. The read caches the world matrix again, so an inverse
        // that is only renewed together with a stale matrix would be caught.
        worldOfC();
        c.transform().setPosition(w);
        return worldOfC();
    };
    EXPECT_NEAR(placeC({3, 4, 0}).y, 4, 1e-5);
    d.transform().setLocalRotation(45);
    EXPECT_NEAR(placeC({3, 4, 0}).x, 3, 1e-5);
    a.transform().setLocalScale({1, 1, 1});  // no longer an ancestor: changes nothing here
    // Uneven scale makes the inverse divide by a different factor on each axis, which a uniform
    // scale could not tell apart.
    b.transform().setLocalScale({3, 0.5f, 1});
    Vec3 placed = placeC({-2, 7, 0});
    EXPECT_NEAR(placed.x, -2, 1e-4);
    EXPECT_NEAR(placed.y, 7, 1e-4);
}

// The shape revision moves with what can reshape an object in its own frame (its scale, its
// parent, anything above it) but not when the object itself only moves or turns.
TEST_F(ObjectModelTest, ShapeRevisionIgnoresTheObjectsOwnMoves) {
    Scene& s = SceneManager::active();
    auto& a = s.createObject("a");
    auto& b = s.createObject("b", &a.transform());
    Transform& t = b.transform();
    // Tells whether the revision moved while f ran. Only the inequality counts, so the size or
    // direction of the step is free.
    auto changes = [&](auto&& f) {
        auto before = t.shapeRevision();
        f();
        return t.shapeRevision() != before;
    };
    EXPECT_FALSE(changes([&] { t.setLocalPosition({1, 2, 0}); }));
    EXPECT_FALSE(changes([&] { t.setLocalRotation(30); }));
    EXPECT_FALSE(changes([&] { t.setPose({3, 3, 0}, 10); }));
    EXPECT_TRUE(changes([&] { t.setLocalScale({2, 1, 1}); }));
    // Even a plain move of the parent counts, although the same move made on the object itself
    // does not.
    EXPECT_TRUE(changes([&] { a.transform().setLocalPosition({5, 0, 0}); }));
    EXPECT_TRUE(changes([&] { a.transform().setLocalScale({1, 3, 1}); }));
    EXPECT_TRUE(changes([&] { t.setParent(nullptr); }));
}

struct Counter : Component {
    int updates = 0, lates = 0;
    void update() override { ++updates; }
    void lateUpdate() override { ++lates; }
};

// Adds a Counter to another object from inside the update pass. The stored pointer also serves as
// the guard that keeps it from adding a second one.
struct Adder : Component {
    GameObject* target = nullptr;
    Counter* added = nullptr;
    void update() override {
        if (target && !added) added = &target->addComponent<Counter>();
    }
};

// The frame loops keep lists of components with per-frame hooks; they must see components
// added later, skip inactive and disabled ones, and keep calling the hooks a component has
// when its neighbours have none.
TEST_F(ObjectModelTest, FrameHooksReachLateComponentsAndSkipInactiveOnes) {
    Scene& s = SceneManager::active();
    auto& early = s.createObject("early");
    auto& late = s.createObject("late");
    late.addComponent<Sibling>();  // no per-frame hooks of its own
    auto& adder = early.addComponent<Adder>();
    adder.target = &late;
    auto& counter = early.addComponent<Counter>();
    GameLoop::frame(1.0f / 60);
    ASSERT_NE(adder.added, nullptr);
    EXPECT_EQ(counter.updates, 1);
    EXPECT_EQ(adder.added->updates, 0) << "added during the walk: starts next frame";
    GameLoop::frame(1.0f / 60);
    EXPECT_EQ(adder.added->updates, 1);
    // One late call after two frames: the frame that added the component left it out of its late
    // pass as well.
    EXPECT_EQ(adder.added->lates, 1);

    late.setActive(false);
    GameLoop::frame(1.0f / 60);
    EXPECT_EQ(adder.added->updates, 1);
    late.setActive(true);
    // The object is active again here, so only the component's own switch keeps it from running.
    adder.added->setEnabled(false);
    GameLoop::frame(1.0f / 60);
    EXPECT_EQ(adder.added->updates, 1);
    adder.added->setEnabled(true);
    GameLoop::frame(1.0f / 60);
    // It ran in the second and fifth frames only. The untouched counter next to it ran in all
    // five.
    EXPECT_EQ(adder.added->updates, 2);
    EXPECT_EQ(counter.updates, 5);
    EXPECT_EQ(counter.lates, 5);
}

// Switches objects and components back on from inside the update pass.
struct Waker : Component {
    // Both lists are emptied after use, so the waker acts in a single pass.
    std::vector<GameObject*> wake;
    std::vector<Component*> enable;
    void update() override {
        for (GameObject* o : wake) o->setActive(true);
        for (Component* c : enable) c->setEnabled(true);
        wake.clear();
        enable.clear();
    }
};

// Inactive objects leave the frame lists; one switched back on during a pass runs in that pass
// when it comes later in the walk, and from the next frame when it came earlier.
TEST_F(ObjectModelTest, SwitchedBackOnDuringAPassRunsWhenItComesLater) {
    Scene& s = SceneManager::active();
    // Creation order sets the walk order: one counter comes before the waker and two come after
    // it.
    auto& before = s.createObject("before");
    auto& earlyCounter = before.addComponent<Counter>();
    auto& waker = s.createObject("waker").addComponent<Waker>();
    auto& after = s.createObject("after");
    auto& lateCounter = after.addComponent<Counter>();
    auto& disabledCounter = s.createObject("last").addComponent<Counter>();
    GameLoop::frame(1.0f / 60);
    ASSERT_EQ(lateCounter.updates, 1);

    before.setActive(false);
    after.setActive(false);
    disabledCounter.setEnabled(false);
    GameLoop::frame(1.0f / 60);
    EXPECT_EQ(earlyCounter.updates, 1);
    EXPECT_EQ(lateCounter.updates, 1);

    waker.wake = {&before, &after};
    waker.enable = {&disabledCounter};
    GameLoop::frame(1.0f / 60);
    EXPECT_EQ(earlyCounter.updates, 1) << "its turn had passed";
    // One call from the first frame, none while inactive, and one from this pass, after the waker
    // switched it on.
    EXPECT_EQ(lateCounter.updates, 2);
    EXPECT_EQ(disabledCounter.updates, 2);
    EXPECT_EQ(lateCounter.lates, 2) << "the late pass sees it too";
    GameLoop::frame(1.0f / 60);
    EXPECT_EQ(earlyCounter.updates, 2);
    EXPECT_EQ(lateCounter.updates, 3);
}

TEST_F(ObjectModelTest, RandomRangesHonourTheirBounds) {
    Random::seed(7);
    bool sawLow = false, sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper bound, so 20 values are possible. 2000 draws give
        // about 100 of each, enough to see both -10 and 9.
        int k = Random::range(-10, 10);
        ASSERT_GE(k, -10);
        ASSERT_LT(k, 10);
        sawLow |= k == -10;
        sawTop |= k == 9;
        float f = Random::range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        // The float check lets the upper bound itself through, unlike the integer check above.
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawLow && sawTop);
    Random::seed(42);
    int a = Random::range(0, 1000);
    Random::seed(42);
    EXPECT_EQ(Random::range(0, 1000), a);
}

TEST_F(ObjectModelTest, NamedRandomStreamsNeverShiftEachOther) {
    // Takes the stream by reference, so the eight draws move that stream on for whoever uses it
    // next.
    auto draws = [](RandomStream& r) {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) out.push_back(r.range(0, 1 << 30));
        return out;
    };
    Random::seed(5);
    std::vector<int> shared;
    for (int i = 0; i < 8; ++i) shared.push_back(Random::range(0, 1 << 30));
    auto wind = draws(Random::stream("wind"));

    // The same seed with the other streams drawn from in between: the same numbers on each.
    Random::seed(5);
    // Drawing from "looks" both before and between the shared draws would shift the other
    // sequences if they had a common state.
    draws(Random::stream("looks"));
    std::vector<int> sharedAgain;
    for (int i = 0; i < 8; ++i) {
        sharedAgain.push_back(Random::range(0, 1 << 30));
        Random::stream("looks").value();
    }
    EXPECT_EQ(sharedAgain, shared);
    EXPECT_EQ(draws(Random::stream("wind")), wind);
    EXPECT_NE(draws(Random::stream("looks")), wind) << "each name has its own sequence";
    // Seeding again also restarts the named streams, so "wind" has to change along with the seed.
    Random::seed(6);
    EXPECT_NE(draws(Random::stream("wind")), wind) << "the seed reaches every stream";
}

}  // namespace
