/*
 * Drives a small pop-up through opening, closing, the back key and growing with the interface
 * size, and runs step scripts that press its buttons. The fixture builds a canvas, an event system
 * and a hidden panel with bound buttons, and the pop-up records presses, shows and hides for the
 * tests to compare. Opening and closing take time, so a test calls show() or hide(), runs frames
 * and then looks at the result. Scene, input, clock and interface factor are shared by the whole
 * process and are therefore reset around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../TestWorld.h"
#include "engine/core/GameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScalesWithInterface.h"
#include "game/replay/ScriptRunner.h"
#include "game/ui/ButtonBinding.h"
#include "game/ui/PopUp.h"

namespace canopy::testing {
namespace {

using engine::GameObject;
using engine::RectTransform;

// A pop-up with three buttons (0 and 1, and a second 1 in a hidden set) whose router is a
// flag the test sets.
class TestPopUp : public PopUp {
public:
    // Button numbers in the order they arrived, so a test can check both which buttons acted and
    // how often.
    std::vector<int> pressed;
    int shownCount = 0, hiddenCount = 0;
    bool routerShows = true;
    std::string_view popupName() const override { return "TestPopUp"; }
    void btnCallback(int n) override { pressed.push_back(n); }

protected:
    void onShown() override { shownCount++; }
    void onHidden() override { hiddenCount++; }
    bool routerShowsThis() const override { return routerShows; }
    // A back key used by the pop-up thus appears in pressed as a 1, just like a click on Close.
    int backKeyButton() const override { return 1; }
};

class PopUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::reset();
        engine::Time::reset();
        engine::Input::reset();
        engine::Log::setQuiet(true);
        engine::Screen::setSize(1280, 720);
        engine::Scene& s = engine::SceneManager::active();
        GameObject& canvas = s.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        canvas.addComponent<engine::CanvasScaler>();
        RectTransform::ensure(canvas);
        s.createObject("EventSystem").addComponent<engine::EventSystem>();
        GameObject& panel = node("Panel", canvas, {0, 0}, {600, 400});
        panel.addComponent<engine::Image>();
        // The panel starts hidden, so that it is show() that brings it up, and so that its buttons
        // cannot be found before.
        panel.setActive(false);
        popup = &panel.addComponent<TestPopUp>();
        popup->tweenTarget = panel.getComponent<RectTransform>();
        popup->bindButton(button("Ok", panel, {-150, 0}), 0);
        popup->bindButton(button("Close", panel, {150, 0}), 1);
        // The set stays hidden throughout, which leaves two buttons bound to number 1 with just
        // one of them showing.
        GameObject& other = node("OtherSet", panel, {0, -150}, {300, 80});
        other.setActive(false);
        popup->bindButton(button("CloseToo", other, {0, 0}), 1);
    }
    void TearDown() override {
        // The factor is static and one test raises it to 1.5; resetting it here also covers a test
        // that stops early.
        engine::ScalesWithInterface::setFactor(1);
        engine::SceneManager::reset();
        engine::Input::reset();
        engine::Time::reset();
    }
    GameObject& node(const char* name, GameObject& parent, engine::Vec2 pos, engine::Vec2 size) {
        GameObject& o = engine::SceneManager::active().createObject(name, &parent.transform());
        auto& r = RectTransform::ensure(o);
        r.anchoredPosition = pos;
        r.sizeDelta = size;
        return o;
    }
    engine::Button& button(const char* name, GameObject& parent, engine::Vec2 pos) {
        GameObject& o = node(name, parent, pos, {120, 80});
        o.addComponent<engine::Image>();
        return o.addComponent<engine::Button>();
    }
    // A script acts between beginFrame() and the frame, the same place where the tests inject
    // input, so its presses are seen by that very frame.
    void frames(int n, ScriptRunner* script = nullptr) {
        for (int i = 0; i < n; ++i) {
            engine::Input::beginFrame();
            if (script) script->beforeFrame(0);
            engine::GameLoop::frame(1.0f / 60.0f);
        }
    }
    void click(engine::Vec2 at) { tapAt(at); }
    // A script that does not parse fails the test with the parser's message and yields an empty
    // list, so the caller still gets something it can run.
    std::vector<ScriptStep> steps(const std::string& json) {
        std::string error;
        auto s = ScriptRunner::parse(json, "test.json", error);
        EXPECT_TRUE(s) << error;
        return s ? *s : std::vector<ScriptStep>{};
    }
    TestPopUp* popup = nullptr;
};

TEST_F(PopUpTest, ButtonsTakePressesOnlyOnceOpenedAndThroughThePointer) {
    EXPECT_EQ(ButtonBinding::find("TestPopUp", 0), nullptr) << "hidden until shown";
    popup->show();
    EXPECT_EQ(popup->shownCount, 1);
    ButtonBinding* ok = ButtonBinding::find("TestPopUp", 0);
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->usable()) << "still opening";
    // 20 frames are a third of a second, enough for the opening to finish; until then the buttons
    // are there but take no presses.
    frames(20);
    EXPECT_TRUE(ok->usable());
    EXPECT_FLOAT_EQ(popup->tweenTarget->localScale().x, 1);
    click(ok->centre());
    EXPECT_EQ(popup->pressed, std::vector<int>{0});

    // Of the two buttons bound to 1 only the shown one is found.
    ButtonBinding* close = ButtonBinding::find("TestPopUp", 1);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->gameObject().name, "Close");

    // Switching the buttons off leaves them visible and bound, so the pointer still reaches one
    // but nothing is added to pressed.
    popup->offButtons();
    EXPECT_FALSE(ok->usable());
    click(ok->centre());
    EXPECT_EQ(popup->pressed.size(), 1u) << "a non-interactive button does nothing";
    popup->onButtons();
    EXPECT_TRUE(ok->usable());
}

// The player's interface size grows the panel, as far as everything it draws (a row of tabs
// standing out above it too) stays 2 % inside the screen; a pop-up that covers the screen
// grows to the box it names.
TEST_F(PopUpTest, APopUpGrowsWithTheInterfaceSizeAsFarAsAllItDrawsFits) {
    engine::ScalesWithInterface::setFactor(1.5f);
    popup->show();
    frames(20);
    // At 1.5 the panel is 900 x 600, inside the 1228.8 x 691.2 that a 2 % margin on each side
    // leaves of the screen.
    EXPECT_FLOAT_EQ(popup->tweenTarget->localScale().x, 1.5f) << "600 x 400 has room for all of it";

    // The pop-up is closed and shown again so that the tabs added in between are part of what is
    // measured.
    popup->hide();
    frames(20);
    GameObject& panel = popup->gameObject();
    node("Tabs", panel, {0, 260}, {300, 60}).addComponent<engine::Image>();  // its top 290 above the centre
    popup->show();
    frames(20);
    // Half the height less the margin is 360 - 14.4 = 345.6, and the tabs reach 290 up, so the
    // panel may grow to about 1.19 instead of 1.5.
    EXPECT_NEAR(popup->tweenTarget->localScale().x, (360 - 0.02f * 720) / 290, 1e-3) << "the tabs stay on screen";

    GameObject& canvas = *engine::SceneManager::active().find("Canvas");
    GameObject& cover = node("Cover", canvas, {0, 0}, {1280, 720});
    // Anchored to all four corners with no size of its own, the cover is exactly as large as the
    // canvas.
    cover.getComponent<RectTransform>()->setAnchors({0, 0}, {1, 1});
    cover.getComponent<RectTransform>()->sizeDelta = {0, 0};
    auto& whole = cover.addComponent<TestPopUp>();
    // Measured by its full size the cover would have no room to grow, so this box is measured
    // instead. Its height sets the limit: 691.2 / 620 is about 1.115, while the width would allow
    // more than 1.5.
    whole.restBox = {780, 620};
    whole.show();
    frames(2);
    EXPECT_NEAR(cover.getComponent<RectTransform>()->localScale().x, 0.96f * 720 / 620, 1e-3);
    engine::ScalesWithInterface::setFactor(1);
    // One frame is enough, so a pop-up already on screen follows a change of the setting without
    // being shown again.
    frames(1);
    EXPECT_FLOAT_EQ(cover.getComponent<RectTransform>()->localScale().x, 1) << "back at once at 100 %";
}

TEST_F(PopUpTest, HideReportsAtOnceThenClosesAndDeactivates) {
    popup->show();
    frames(20);
    popup->hide();
    EXPECT_FALSE(popup->isShown());
    EXPECT_EQ(ButtonBinding::find("TestPopUp", 0), nullptr) << "a closing pop-up shows no buttons";
    EXPECT_EQ(popup->hiddenCount, 1) << "hidden before whatever the caller opens next";
    EXPECT_TRUE(popup->gameObject().activeSelf()) << "still playing its closing";
    // A second hide() during the closing must neither report again nor start the closing over; the
    // count is still 1 below.
    popup->hide();
    frames(20);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_EQ(popup->hiddenCount, 1);
    // Shown again while closing, it opens as new.
    popup->show();
    popup->hide();
    popup->show();
    // The first show() and the two around the hide() make three: being shown during the closing
    // counts as a new opening.
    EXPECT_EQ(popup->shownCount, 3);
    frames(20);
    EXPECT_TRUE(popup->gameObject().activeSelf()) << "the cancelled closing does not deactivate it";
    popup->hide();
    frames(20);
    // Shown again, it opens as new; showing a shown pop-up starts nothing anew.
    popup->show();
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_EQ(popup->shownCount, 4);
    popup->show();
    EXPECT_EQ(popup->shownCount, 4);
}

TEST_F(PopUpTest, APopUpBuiltActiveIsShownByItsFirstShow) {
    // An active object is not yet a shown pop-up. show() must still do its work here and not take
    // the active state as a sign that it already has.
    popup->gameObject().setActive(true);
    popup->show();
    EXPECT_EQ(popup->shownCount, 1);
}

TEST_F(PopUpTest, BackKeyActsOnlyWhileTheRouterShowsThePopUpAndOnlyOnce) {
    popup->show();
    frames(20);
    popup->routerShows = false;
    engine::Input::beginFrame();
    engine::Input::injectBackKey();
    engine::GameLoop::frame(1.0f / 60.0f);
    EXPECT_TRUE(popup->pressed.empty());
    // takeBackKey() answers true as long as nobody has used the press, so the pop-up must have
    // left it alone while its router was off.
    EXPECT_TRUE(engine::Input::takeBackKey()) << "left for the next handler";

    popup->routerShows = true;
    engine::Input::beginFrame();
    engine::Input::injectBackKey();
    engine::GameLoop::frame(1.0f / 60.0f);
    EXPECT_EQ(popup->pressed, std::vector<int>{1});
    // Using the press does not erase it: backKeyDown() still reports the key in this frame, but it
    // can no longer be taken.
    EXPECT_TRUE(engine::Input::backKeyDown());
    EXPECT_FALSE(engine::Input::takeBackKey()) << "the press was used by the pop-up";
}

TEST_F(PopUpTest, ScriptButtonStepWaitsForTheButtonAndPressesIt) {
    // The first condition holds at once, so its half second is waited out; the last one does not
    // hold within the test, so button 1 must never be pressed.
    ScriptRunner script(steps(R"([{"waitReal": 0.5, "if": "seconds:0"}, {"button": ["TestPopUp", 0]},
                                  {"button": ["TestPopUp", 1], "if": "seconds:999"}])"));
    engine::Time::setTimeScale(0);  // a pop-up holds game time; real-time steps still run
    frames(20, &script);
    EXPECT_FALSE(script.done()) << "waiting for the button to show";
    popup->show();
    // Together with the 20 frames before, this makes a full second, so the half second is over and
    // the pop-up has opened by the time its button is needed.
    frames(40, &script);
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(script.error().empty()) << script.error();
    EXPECT_EQ(popup->pressed, std::vector<int>{0}) << "the step under a false \"if\" is skipped";
}

TEST_F(PopUpTest, ScriptButtonThatNeverShowsIsAnErrorNamingTheStep) {
    ScriptRunner script(steps(R"([{"wait": 0}, {"button": ["TestPopUp", 7]}])"));
    // The runner gives up after kButtonWait seconds; five more frames make sure that limit has
    // passed.
    frames(static_cast<int>(ScriptRunner::kButtonWait * 60) + 5, &script);
    // Steps are counted from 1 in messages, so the button after the wait is step 2.
    EXPECT_NE(script.error().find("step 2: no button TestPopUp 7"), std::string::npos) << script.error();
    // Once a script has failed, further calls return false.
    EXPECT_FALSE(script.beforeFrame(0));
}

TEST_F(PopUpTest, ScriptSyntaxOfTheNewSteps) {
    struct Case {
        const char* json;
        const char* error;  // empty: accepted
    } cases[] = {
        {R"([{"button": ["ResultPopUP", 3]}, {"item": 2}, {"skip": true}, {"pause": true}, {"waitReal": 1.5},
             {"key": "back", "if": "popup:TUTORIAL"}, {"until": "scene:MainScene"}])",
         ""},
        {R"([{"button": ["ResultPopUP"]}])", "step 1: \"button\" needs [OWNER, N]"},
        {R"([{"button": [3, 3]}])", "step 1: \"button\" needs [OWNER, N]"},
        {R"([{"item": 3}])", "step 1: \"item\" needs 0, 1 or 2"},
        {R"([{"skip": false}])", "step 1: \"skip\" needs true"},
        {R"([{"waitReal": -1}])", "step 1: \"waitReal\" needs seconds >= 0"},
        {R"([{"key": "back", "if": "sometimes"}])", "step 1: \"if\" needs"},
    };
    // For a rejected script a part of the message is compared, so its wording may go on after the
    // part listed here.
    for (const Case& c : cases) {
        std::string error;
        auto s = ScriptRunner::parse(c.json, "t.json", error);
        if (std::string(c.error).empty())
            EXPECT_TRUE(s) << error;
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " -> " << error;
    }
}

}  // namespace
}  // namespace canopy::testing
