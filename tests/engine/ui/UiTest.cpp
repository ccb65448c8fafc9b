/*
 * Tests the engine's interface layer from the outside: layout rectangles, canvas scaling, hit
 * testing, clicks, scrolling, text breaking and the items handed to the renderer. Most tests share
 * a fixture that builds one canvas and one event system in the active scene, hangs elements under
 * that canvas, and then either feeds pointer input through whole game-loop frames or collects a
 * draw list and inspects it. The scene, input, screen size and interface factor are global state,
 * so each has to be put back before the next case. Layout, raycast and touch points count y from
 * the bottom of the window, while collected draw items and clips count it from the top.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScalesWithInterface.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Uses EXPECT rather than ASSERT so that one failure still reports all four fields. The tolerance
// of a thousandth of a pixel absorbs float error but no real layout shift.
void expectRect(const Rect& r, Rect want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(r.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(r.w, want.w, 1e-3f) << what;
    EXPECT_NEAR(r.h, want.h, 1e-3f) << what;
}

// The two ratios are blended as a geometric mean weighted by match. 2560x720 against 1280x720
// gives ratios 2 and 1, so at 0.5 the result is sqrt(2 * 1) = 1.414, not the 1.5 of a plain
// average. Match 0 takes the width ratio alone and match 1 the height ratio alone.
TEST(UiScalerTest, ScaleFactorBlendsWidthAndHeightByLogAverage) {
    struct Case {
        float w, h, match, want;
    };
    const Case cases[] = {
        {1280, 720, 0.5f, 1.0f},
        {2560, 1440, 0.5f, 2.0f},
        {1920, 1080, 0.5f, 1.5f},
        {640, 360, 0.5f, 0.5f},
        {800, 600, 0.5f, std::sqrt((800.0f / 1280) * (600.0f / 720))},
        {800, 600, 0.0f, 800.0f / 1280},
        {800, 600, 1.0f, 600.0f / 720},
        {2560, 720, 0.5f, std::sqrt(2.0f)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CanvasScaler::scaleFor({c.w, c.h}, {1280, 720}, c.match), c.want, 1e-4f)
            << c.w << "x" << c.h << " match " << c.match;
}

class UiTest : public ::testing::Test {
protected:
    // Table tests also call this directly to get a fresh scene per case, so it must work on a
    // scene that is already populated. The resets come first because everything below is created
    // in the scene they leave behind.
    void SetUp() override {
        SceneManager::reset();
        Time::reset();
        Input::reset();
        Log::setQuiet(true);
        // At this size the canvas scale is 1, so tests can write canvas units and window pixels as
        // the same numbers.
        Screen::setSize(1280, 720);
        Scene& s = SceneManager::active();
        canvasObject_ = &s.createObject("Canvas");
        canvas_ = &canvasObject_->addComponent<Canvas>();
        scaler_ = &canvasObject_->addComponent<CanvasScaler>();
        RectTransform::ensure(*canvasObject_);
        events_ = &s.createObject("EventSystem").addComponent<EventSystem>();
    }
    // Puts the window size back because several tests enlarge it. Called by hand at the end of a
    // case, it also drops the buttons whose listeners point at that case's local counters.
    void TearDown() override {
        SceneManager::reset();
        Input::reset();
        Screen::setSize(1280, 720);
    }

    // Without a parent the element hangs from the fixture's canvas. Anchors and pivot are left at
    // their defaults, which centre it: position (100, 0) with size 400x200 covers x 540 to 940 in
    // a 1280 window. Tests that need another corner set anchors and pivot afterwards.
    RectTransform& element(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
        GameObject& o = SceneManager::active().createObject(name, parent ? parent : &canvasObject_->transform());
        auto& r = RectTransform::ensure(o);
        r.anchoredPosition = pos;
        r.sizeDelta = size;
        return r;
    }
    // The listener keeps the raw counter pointer, so the counter must outlive every click the
    // button can receive. The Image is what the pointer hits; a Button without one would have no
    // picture to catch the ray.
    Button& button(const std::string& name, Vec2 pos, Vec2 size, int* clicks, Transform* parent = nullptr) {
        RectTransform& r = element(name, parent, pos, size);
        r.gameObject().addComponent<Image>();
        auto& b = r.gameObject().addComponent<Button>();
        b.onClick.addListener([clicks] { ++*clicks; });
        return b;
    }
    // One frame with some input fed before it.
    void frame(const std::function<void()>& feed = {}) {
        // Starts the new input frame before anything is injected, so the fed events belong to the
        // loop step that follows.
        Input::beginFrame();
        // An empty std::function throws when called, so frames without input skip it.
        if (feed) feed();
        GameLoop::frame(1.0f / 60);
    }
    // Press, move and release each get a frame of their own, as with a real finger, and an idle
    // frame follows before the caller looks at its counters. The move matters when the release
    // point differs from the press point.
    void tap(Vec2 down, Vec2 up) {
        frame([&] { Input::injectPointerDown(down); });
        frame([&] { Input::injectPointerMove(up); });
        frame([&] { Input::injectPointerUp(up); });
        frame();
    }
    // Window-pixel point of canvas coordinates measured from the window centre.
    static Vec2 center(Vec2 offset = {}) { return Vec2{640, 360} + offset; }

    // Plain pointers into the active scene. Each SetUp replaces them, so a copy taken before a
    // repeated SetUp must not be used after it.
    GameObject* canvasObject_ = nullptr;
    Canvas* canvas_ = nullptr;
    CanvasScaler* scaler_ = nullptr;
    EventSystem* events_ = nullptr;
};

// Size is the anchor span of the parent plus sizeDelta, and the pivot point sits at the anchor
// plus the position. For the margins case the width is 1280 - 40 = 1240, and centring it on 640
// puts the left edge at 640 - 620 = 20. For the top-right case x is 1280 - 10 - 100 = 1170.
TEST_F(UiTest, AnchorsPivotAndSizeGiveTheWindowRect) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        Rect want;  // window pixels, origin bottom-left, at 1280x720
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 200, 100}},
        {"moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100}, {640, 260, 200, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {10, 20, 50, 60}},
        {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40}, {1170, 670, 100, 40}},
        {"stretched full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1280, 720}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1240, 700}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 80}, {0, 5, 1280, 80}},
    };
    for (const Case& c : cases) {
        // The elements of earlier cases stay in the scene. They are siblings under the canvas, so
        // they do not change the rectangle being measured.
        RectTransform& r = element(c.what, nullptr, c.pos, c.size);
        r.setAnchors(c.anchorMin, c.anchorMax);
        r.pivot = c.pivot;
        expectRect(r.screenRect(), c.want, c.what);
    }
}

TEST_F(UiTest, ParentScaleAndCanvasScaleCarryToChildren) {
    RectTransform& panel = element("panel", nullptr, {100, 0}, {400, 200});
    RectTransform& child = element("child", &panel.transform(), {0, 50}, {100, 20});
    child.setAnchors({0, 0}, {0, 0});
    child.pivot = {0, 0};
    // panel: x 640-200+100 = 540..940, y 260..460; child at its bottom-left + (0, 50)
    expectRect(child.screenRect(), {540, 310, 100, 20}, "plain");
    expectRect(child.rect(), {0, 0, 100, 20}, "local rect is relative to the pivot");

    // Doubling about (740, 360) moves the left edge to 740 - 400 = 340 and the bottom to 360 - 200
    // = 160. The child's offset of 50 doubles too, giving y = 160 + 100 = 260.
    panel.setLocalScale({2, 2, 1});  // about the panel's pivot (740, 360)
    expectRect(panel.screenRect(), {340, 160, 800, 400}, "scaled panel");
    expectRect(child.screenRect(), {340, 260, 200, 40}, "child of a scaled panel");

    panel.setLocalScale({1, 1, 1});
    // The panel's centre goes from 740 to 1480 and its half width from 200 to 400, so x becomes
    // 1080. No frame runs in between: the rectangles follow the new window size as soon as they
    // are read.
    Screen::setSize(2560, 1440);  // canvas scale 2: same layout at twice the pixels
    expectRect(panel.screenRect(), {1080, 520, 800, 400}, "canvas scale");
    EXPECT_EQ(child.pixelsPerUnit(), (Vec2{2, 2}));
}

TEST_F(UiTest, HitTestingPicksTheTopmostTarget) {
    // Each case changes only the upper button, then taps a point that both buttons cover. The two
    // counts tell blocking (0, 0) apart from letting the tap through (0, 1).
    struct Case {
        const char* what;
        std::function<void(Button& top)> change;
        int topClicks, bottomClicks;
    };
    const Case cases[] = {
        {"later sibling wins", [](Button&) {}, 1, 0},
        {"non-interactable blocks and ignores", [](Button& b) { b.interactable = false; }, 0, 0},
        {"raycastTarget off lets it through", [](Button& b) { b.getComponent<Image>()->raycastTarget = false; }, 0, 1},
        {"inactive object is not there", [](Button& b) { b.gameObject().setActive(false); }, 0, 1},
        {"disabled button component: the image still blocks", [](Button& b) { b.setEnabled(false); }, 0, 0},
    };
    for (const Case& c : cases) {
        // Google Test has already run SetUp once for this test; running it again gives every case
        // its own scene, so that no earlier button lies under the pointer.
        SetUp();
        int bottomClicks = 0, topClicks = 0;
        button("bottom", {0, 0}, {200, 200}, &bottomClicks);
        Button& top = button("top", {50, 0}, {200, 200}, &topClicks);
        c.change(top);
        // Offset 60 lies inside both buttons: the lower one spans -100 to 100 and the upper one
        // -50 to 150.
        tap(center({60, 0}), center({60, 0}));
        EXPECT_EQ(topClicks, c.topClicks) << c.what;
        EXPECT_EQ(bottomClicks, c.bottomClicks) << c.what;
        TearDown();
    }
}

TEST_F(UiTest, SiblingOrderIsDrawOrderAndDecidesHits) {
    int a = 0, b = 0;
    Button& first = button("first", {0, 0}, {100, 100}, &a);
    Button& second = button("second", {0, 0}, {100, 100}, &b);
    first.getComponent<Image>()->color = {1, 0, 0, 1};
    second.getComponent<Image>()->color = {0, 0, 1, 1};
    // Reads the draw order back as the red channel of each shape's first vertex. The first button
    // is red (1) and the second blue (0), so {1, 0} means the second is drawn later and lies on
    // top.
    auto drawnColours = [] {
        DrawList list;
        RenderSystem::collect(list, RenderContext{});
        std::vector<float> reds;
        for (const ScreenItem& s : list.screen)
            if (!s.isText) reds.push_back(s.shape.vertices.at(0).color.r);
        return reds;
    };
    EXPECT_EQ(drawnColours(), (std::vector<float>{1, 0}));
    EXPECT_EQ(EventSystem::raycast(center()), &second.gameObject());

    // Only the sibling order changes here, and no frame is run, yet both the draw list and the
    // raycast must already agree on the new order.
    first.getComponent<RectTransform>()->setAsLastSibling();
    EXPECT_EQ(drawnColours(), (std::vector<float>{0, 1}));
    EXPECT_EQ(EventSystem::raycast(center()), &first.gameObject());
    tap(center(), center());
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

// The cover is created before the base but under another canvas, so creation order cannot explain
// the results. The canvas order decides first, for drawing and for hits alike.
TEST_F(UiTest, CanvasSortingOrderOrdersWholeCanvases) {
    int under = 0, over = 0;
    Scene& s = SceneManager::active();
    GameObject& popupRoot = s.createObject("Popup");
    Canvas& popup = popupRoot.addComponent<Canvas>();
    RectTransform::ensure(popupRoot);
    Button& cover = button("cover", {0, 0}, {100, 100}, &over, &popupRoot.transform());
    Button& base = button("base", {0, 0}, {100, 100}, &under);
    cover.getComponent<Image>()->color = {0, 1, 0, 1};

    popup.sortingOrder = -1;  // the pop-up canvas now draws first, under the stage canvas
    // The same list is passed to both collects on purpose. The second must replace the contents
    // rather than append, or the size check below would find four items.
    DrawList list;
    RenderSystem::collect(list, RenderContext{});
    ASSERT_EQ(list.screen.size(), 2u);
    EXPECT_EQ(list.screen[0].shape.vertices[0].color.g, 1.0f);
    EXPECT_EQ(EventSystem::raycast(center()), &base.gameObject());

    popup.sortingOrder = 5;
    RenderSystem::collect(list, RenderContext{});
    ASSERT_EQ(list.screen.size(), 2u) << "each canvas is drawn once";
    EXPECT_EQ(list.screen[1].shape.vertices[0].color.g, 1.0f);
    tap(center(), center());
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
}

// An item's clip is an index into screenClips, with -1 for none. The viewport is given in
// fractions of the window: 0.125 * 1280 = 160 for the left edge and 0.75 * 1280 = 960 for the
// width.
TEST_F(UiTest, ALetterboxedCanvasClipsItsItemsToItsViewport) {
    int clicks = 0;
    // Far wider than the window, so the missing clip in the first check is due to the full
    // viewport and not to the item fitting.
    button("map", {0, 0}, {4000, 100}, &clicks);
    DrawList list;
    RenderSystem::collect(list, RenderContext{});
    ASSERT_EQ(list.screen.size(), 1u);
    EXPECT_EQ(list.screen[0].clip, -1) << "a canvas on the whole window needs no clip";
    canvas_->viewport = {0.125f, 0, 0.75f, 1};  // bars left and right
    RenderSystem::collect(list, RenderContext{});
    ASSERT_EQ(list.screenClips.size(), 1u);
    ASSERT_EQ(list.screen[0].clip, 0);
    const Rect clip = list.screenClips[0];
    EXPECT_FLOAT_EQ(clip.x, 160);
    EXPECT_FLOAT_EQ(clip.w, 960);
    EXPECT_FLOAT_EQ(clip.y, 0);
    EXPECT_FLOAT_EQ(clip.h, 720);
    canvas_->viewport = {0, 0.25f, 1, 0.5f};  // bars above and below: y counts down
    RenderSystem::collect(list, RenderContext{});
    EXPECT_FLOAT_EQ(list.screenClips[0].y, 180);
    EXPECT_FLOAT_EQ(list.screenClips[0].h, 360);
}

// The button covers 560 to 720 across and 320 to 400 up. The pointer may wander between press and
// release as long as both ends lie inside, as the first case does.
TEST_F(UiTest, ClickNeedsPressAndReleaseInside) {
    struct Case {
        const char* what;
        Vec2 down, up;
        int clicks;
    };
    const Case cases[] = {
        {"inside", center({10, 10}), center({-20, 5}), 1},
        {"pressed outside", center({300, 0}), center({0, 0}), 0},
        {"released outside", center({0, 0}), center({300, 0}), 0},
        {"nowhere near", {5, 5}, {5, 5}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        int clicks = 0;
        button("ok", {0, 0}, {160, 80}, &clicks);
        tap(c.down, c.up);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        TearDown();
    }
}

// Down and up arrive before a single loop step, as a fast tap does at a low frame rate. An event
// system that only compared the held state between frames would miss it.
TEST_F(UiTest, TapWithinOneFrameStillClicks) {
    int clicks = 0;
    button("ok", {0, 0}, {160, 80}, &clicks);
    frame([] {
        Input::injectPointerDown(center());
        Input::injectPointerUp(center());
    });
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, PressSelectsAndPointerOverReportsTheInterface) {
    int clicks = 0;
    Button& ok = button("ok", {0, 0}, {160, 80}, &clicks);
    frame([] { Input::injectPointerDown(center()); });
    EXPECT_EQ(events_->currentSelectedGameObject(), &ok.gameObject());
    // The pointer can be asked for by its finger id or as -1, and both must answer alike while the
    // press is held over the button.
    EXPECT_TRUE(events_->isPointerOverGameObject(Input::getTouch(0).fingerId));
    EXPECT_TRUE(events_->isPointerOverGameObject(-1));
    frame([] { Input::injectPointerUp(center()); });
    // The window corner holds no element, so this press has no target. It must clear the selection
    // left by the earlier press, which the release alone does not test.
    frame([] { Input::injectPointerDown({5, 5}); });
    EXPECT_EQ(events_->currentSelectedGameObject(), nullptr) << "pressing nothing clears the selection";
    EXPECT_FALSE(events_->isPointerOverGameObject(0));
    EXPECT_EQ(EventSystem::current(), events_);
}

TEST_F(UiTest, ButtonShowsTheSpriteOfItsState) {
    auto fake = [](const char* name, TextureId id) {
        Sprite s;
        s.name = name;
        s.texture = id;
        return s;
    };
    int clicks = 0;
    Button& b = button("ok", {0, 0}, {160, 80}, &clicks);
    Image& img = *b.getComponent<Image>();
    // The normal picture is given only through the image, not through spriteState. The button has
    // to remember it, because it overwrites the same field with the pressed and disabled pictures
    // and must restore it later.
    img.sprite = fake("normal", 11);
    b.spriteState.pressed = fake("pressed", 12);
    b.spriteState.disabled = fake("disabled", 13);
    frame();
    EXPECT_EQ(img.sprite.name, "normal");
    frame([] { Input::injectPointerDown(center()); });
    EXPECT_EQ(b.state(), ButtonState::Pressed);
    EXPECT_EQ(img.sprite.name, "pressed");
    // Still held but 400 px from the centre, well past the half width of 80. The release out there
    // must not count as a click, which the last check confirms.
    frame([] { Input::injectPointerMove(center({400, 0})); });
    EXPECT_EQ(img.sprite.name, "normal") << "dragged off: no longer shown pressed";
    frame([] { Input::injectPointerUp(center({400, 0})); });
    // The setter updates the picture at once, without a frame in between.
    b.setInteractable(false);
    EXPECT_EQ(img.sprite.name, "disabled");
    b.setInteractable(true);
    EXPECT_EQ(img.sprite.name, "normal");
    EXPECT_EQ(clicks, 0);
}

// The view is 400 wide and the content 1200, leaving 800 px of travel. The normalized position is
// the distance moved over that travel, so content at -200 reads 200 / 800 = 0.25.
TEST_F(UiTest, ScrollRectDragsClampsAndCoasts) {
    RectTransform& view = element("view", nullptr, {0, 0}, {400, 200});
    RectTransform& content = element("content", &view.transform(), {0, 0}, {1200, 200});
    // Anchor and pivot both sit at the left edge, which makes anchoredPosition.x 0 at the start of
    // the content and -800 at its end.
    content.setAnchors({0, 0.5f}, {0, 0.5f});
    content.pivot = {0, 0.5f};
    view.gameObject().addComponent<Image>();  // the view catches the pointer
    auto& scroll = view.gameObject().addComponent<ScrollRect>();
    scroll.content.reset(&content);
    std::vector<Vec2> reported;
    scroll.onValueChanged.addListener([&](Vec2 v) { reported.push_back(v); });
    EXPECT_FLOAT_EQ(scroll.normalizedPosition().x, 0.0f);

    Vec2 p = center();
    frame([&] { Input::injectPointerDown(p); });
    for (int i = 0; i < 5; ++i) {
        p.x -= 40;
        frame([&] { Input::injectPointerMove(p); });
    }
    // 200 px of drag minus the 10 px threshold frame: the first move starts the drag and moves.
    EXPECT_NEAR(content.anchoredPosition.x, -200, 1e-3f);
    EXPECT_NEAR(scroll.normalizedPosition().x, 200.0f / 800, 1e-4f);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back().x, 0.25f, 1e-4f);

    frame([&] { Input::injectPointerUp(p); });
    // Taken after the release frame, so the comparison below can only pass through movement made
    // with no finger down.
    float released = content.anchoredPosition.x;
    frame();
    frame();
    EXPECT_LT(content.anchoredPosition.x, released) << "keeps moving after release";
    // Ten seconds at 60 frames a second, enough for the coasting to die out.
    for (int i = 0; i < 600; ++i) frame();
    EXPECT_NEAR(scroll.velocity().x, 0, 1.0f);

    // Dragging past the start is clamped.
    frame([&] { Input::injectPointerDown(center()); });
    // The finger travels 40 * 30 = 1200 px to the right, more than the 800 px of travel, so the
    // content reaches its start from wherever the coasting left it.
    for (int i = 0; i < 30; ++i) frame([&, i] { Input::injectPointerMove(center({40.0f * (i + 1), 0})); });
    EXPECT_NEAR(content.anchoredPosition.x, 0, 1e-3f);
    EXPECT_FLOAT_EQ(scroll.normalizedPosition().x, 0.0f);
    frame([&] { Input::injectPointerUp(center({1200, 0})); });

    // Setting the position from code must reach the listeners as well, which the last reported
    // value shows.
    scroll.setHorizontalNormalizedPosition(1);
    EXPECT_NEAR(content.anchoredPosition.x, -800, 1e-3f);
    EXPECT_NEAR(reported.back().x, 1.0f, 1e-4f);
}

TEST_F(UiTest, ButtonInsideAScrollViewDoesNotClickWhenDragged) {
    RectTransform& view = element("view", nullptr, {0, 0}, {400, 200});
    view.gameObject().addComponent<Image>();
    RectTransform& content = element("content", &view.transform(), {0, 0}, {1200, 200});
    auto& scroll = view.gameObject().addComponent<ScrollRect>();
    scroll.content.reset(&content);
    int clicks = 0;
    button("stage1", {0, 0}, {100, 100}, &clicks, &content.transform());
    Vec2 p = center();
    frame([&] { Input::injectPointerDown(p); });
    // A move of 30 px is past the drag threshold but stays within the button's half width of 50.
    // The release therefore lands on the button, and only the drag taken over by the scroll view
    // can suppress the click.
    frame([&] { Input::injectPointerMove(p + Vec2{-30, 0}); });
    frame([&] { Input::injectPointerUp(p + Vec2{-30, 0}); });
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(scroll.normalizedPosition().x > 0);
}

// The window is twice the reference size, so font size 30 becomes 60 px and a 300 wide box 600 px.
// A left-aligned item is placed at the left edge of its box. Its y is the box top, 720 - 60 = 660,
// plus half the spare height of 60, giving 690.
TEST_F(UiTest, TextEmitsAScaledTextItemAndImageFillsFromTheLeft) {
    Screen::setSize(2560, 1440);
    RectTransform& label = element("label", nullptr, {0, 0}, {300, 60});
    auto& text = label.gameObject().addComponent<Text>();
    text.text = "Stage 1";
    text.fontSize = 30;
    text.alignment = TextAlign::Left;
    RectTransform& bar = element("bar", nullptr, {0, -200}, {400, 20});
    auto& fill = bar.gameObject().addComponent<Image>();
    fill.fill = ImageFill::Horizontal;
    fill.fillAmount = 0.25f;

    DrawList list;
    RenderSystem::collect(list, RenderContext{});
    ASSERT_EQ(list.screen.size(), 2u);
    ASSERT_TRUE(list.screen[0].isText);
    const TextItem& t = list.screen[0].text;
    EXPECT_EQ(t.text, "Stage 1");
    EXPECT_FLOAT_EQ(t.pixelSize, 60);
    EXPECT_FLOAT_EQ(t.width, 600);
    EXPECT_EQ(t.align, -1);
    EXPECT_FLOAT_EQ(t.position.x, 1280 - 300);
    EXPECT_FLOAT_EQ(t.position.y, 720 - 60 + (120 - 60) / 2.0f) << "centred vertically, y down";
    // The preferred width stays in canvas units, 0.55 * 30 * 7 = 115.5, although the drawn text is
    // twice as large.
    EXPECT_NEAR(text.preferredWidth(), 0.55f * 30 * 7, 1e-3f);

    // The bar is 400 * 2 = 800 px wide, so a quarter of it is 200 px. The texture coordinate has
    // to stop at 0.25 too; otherwise the whole picture would be squeezed into the filled part.
    const DrawItem& quad = list.screen[1].shape;
    float minX = 1e9f, maxX = -1e9f, maxU = 0;
    for (const Vertex& v : quad.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        maxU = std::max(maxU, v.uv.x);
    }
    EXPECT_FLOAT_EQ(minX, 1280 - 400);
    EXPECT_FLOAT_EQ(maxX, 1280 - 400 + 200);
    EXPECT_FLOAT_EQ(maxU, 0.25f);
}

TEST_F(UiTest, TextWrapsInsideItsBoxAndShrinksWhenItMust) {
    // The default measure: 0.55 x size per character, so at size 20 a character is 11 wide.
    Text t;
    t.text = "Pull the monkey back and let go";  // 31 characters, 341 px on one line
    struct Case {
        float width, height;
        bool wrap, shrink;
        std::vector<std::string> lines;
        // A size of 0 means the text has to shrink and only limits are checked. The lines column
        // is then compared only for the case without wrapping, since a smaller size may wrap
        // differently.
        float size;
    } cases[] = {
        {400, 100, true, true, {"Pull the monkey back and let go"}, 20},
        {180, 100, true, true, {"Pull the monkey", "back and let go"}, 20},
        // Three lines need 20 * (1 + 2 * 1.18) = 67 px; a 50 px box shrinks the text instead.
        {120, 50, true, true, {"Pull the", "monkey back", "and let go"}, 0},
        {125, 50, true, false, {"Pull the", "monkey back", "and let go"}, 20},
        {180, 100, false, true, {"Pull the monkey back and let go"}, 0},
    };
    // At width 180 a line holds 16 characters, so the 15 of "Pull the monkey" (165 px) fit and the
    // next word does not. At 125 the 11 characters of "monkey back" take 121 px and just fit.
    for (const Case& c : cases) {
        t.wrap = c.wrap;
        t.shrinkToFit = c.shrink;
        Text::Layout l = t.layout(c.width, c.height, 20);
        if (c.size > 0) {
            EXPECT_EQ(l.lines, c.lines) << c.width << "x" << c.height;
            EXPECT_FLOAT_EQ(l.pixelSize, c.size) << c.width << "x" << c.height;
        } else {
            EXPECT_LT(l.pixelSize, 20) << "shrunk";
            if (!c.wrap) {
                EXPECT_EQ(l.lines, c.lines) << "no wrapping: one line, smaller";
            }
            // The first line takes its own size and each further line adds one spacing, so n lines
            // need size * (1 + spacing * (n - 1)).
            EXPECT_LE(l.pixelSize * (1 + Text::kLineSpacing * static_cast<float>(l.lines.size() - 1)), c.height);
        }
        for (const std::string& line : l.lines) EXPECT_LE(Text::measure(line, l.pixelSize), c.width + 0.5f) << line;
    }
    // Explicit breaks are kept; a word wider than the box breaks between characters.
    t.wrap = true;
    t.shrinkToFit = false;
    t.text = "Rate us\nin the store";
    EXPECT_EQ(t.layout(400, 100, 20).lines, (std::vector<std::string>{"Rate us", "in the store"}));
    t.text = "\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86\xe3\x81\x88";  // four kana, 11 px each at size 20
    // Two characters of 11 px fit into 25 px, hence two lines. Each kana is three bytes in UTF-8,
    // so measuring or breaking by bytes would give more lines.
    EXPECT_EQ(t.layout(25, 100, 20).lines.size(), 2u);

    // Each line is its own text item, the block centred in the box.
    RectTransform& box = element("box", nullptr, {0, 0}, {180, 100});
    auto& shown = box.gameObject().addComponent<Text>();
    shown.text = "Pull the monkey back and let go";
    shown.fontSize = 20;
    DrawList list;
    RenderSystem::collect(list, RenderContext{});
    ASSERT_EQ(list.screen.size(), 2u);
    EXPECT_EQ(list.screen[0].text.text, "Pull the monkey");
    EXPECT_EQ(list.screen[1].text.text, "back and let go");
    // Two lines at spacing 1.18 make a block of 43.6 px. Half of the remaining 56.4 px goes above
    // it, so the first line starts 28.2 px below the top of the box at 310.
    float block = 20 * (1 + Text::kLineSpacing);
    EXPECT_FLOAT_EQ(list.screen[0].text.position.y, 360 - 50 + (100 - block) / 2);
    EXPECT_FLOAT_EQ(list.screen[1].text.position.y - list.screen[0].text.position.y, 20 * Text::kLineSpacing);
}

// Scripts without spaces break inside a word, but a line never starts with a mark that sits on
// the character before it, nor ends with a Thai vowel written before its consonant; Thai
// breaks between its words.
TEST_F(UiTest, TextBreaksWordsBetweenSyllablesNotInsideThem) {
    struct Case {
        const char* text;
        // The default measure counts combining marks as characters too. An e with two accents is
        // therefore 33 px, a second one would bring the line to 66, and each ends up on its own
        // line.
        std::vector<std::string> lines;  // 4 characters (44 px at size 20) to a line
    } cases[] = {
        // Thai "เด็กเล็ก": leading vowel, consonant, mark above, consonant; twice
        {"\u0E40\u0E14\u0E47\u0E01\u0E40\u0E25\u0E47\u0E01", {"\u0E40\u0E14\u0E47\u0E01", "\u0E40\u0E25\u0E47\u0E01"}},
        // Thai "กินน้ำ": between characters the second line would start with the tone mark
        {"\u0E01\u0E34\u0E19\u0E19\u0E49\u0E33", {"\u0E01\u0E34\u0E19", "\u0E19\u0E49\u0E33"}},
        // Thai "ขอให้ไป": the leading vowels go down with their consonants
        {"\u0E02\u0E2D\u0E43\u0E2B\u0E49\u0E44\u0E1B", {"\u0E02\u0E2D", "\u0E43\u0E2B\u0E49", "\u0E44\u0E1B"}},
        // Devanagari "नमस्ते": vowel sign and the conjunct joined by the virama
        {"\u0928\u092E\u0938\u094D\u0924\u0947", {"\u0928\u092E", "\u0938\u094D\u0924\u0947"}},
        // Latin with combining accents (decomposed "ếếếế")
        {"e\u0302\u0301e\u0302\u0301e\u0302\u0301e\u0302\u0301",
         {"e\u0302\u0301", "e\u0302\u0301", "e\u0302\u0301", "e\u0302\u0301"}},
        // Kana with a combining voicing mark (decomposed "かがかが"), and plain kana
        {"\u304B\u304B\u3099\u304B\u304B\u3099", {"\u304B\u304B\u3099\u304B", "\u304B\u3099"}},
        {"\u3042\u3044\u3046\u3048\u304A", {"\u3042\u3044\u3046\u3048", "\u304A"}},
    };
    Text t;
    // Keeps the size at 20, so that 44 px stays exactly four characters. With shrinking allowed
    // the text could avoid the breaks under test.
    t.shrinkToFit = false;
    for (const Case& c : cases) {
        t.text = c.text;
        EXPECT_EQ(t.layout(44, 200, 20).lines, c.lines) << c.text;
    }
    // A Thai sentence breaks between its words (a dictionary's work: no spaces tell them), so
    // the last line is "ไปที่เมนูไหม?", not the tail of "ไหม".
    t.text =
        "ออกจากด่านนี้และ"
        "กลับไปที่เมนูไหม?";
    // Two lines, not three: the first two literals are joined by the compiler. Together they have
    // 20 characters counting the marks, which fill the 220 px exactly, so the break falls right
    // after a whole word.
    EXPECT_EQ(t.layout(220, 200, 20).lines, (std::vector<std::string>{"ออกจากด่านนี้และ"
                                                                      "กลับ",
                                                                      "ไปที่เมนูไหม?"}));
    // At any width the lines put together give the text back, and no line starts with a mark
    // or ends with a leading vowel or a virama.
    const std::vector<std::string> neverFirst{"\u0301", "\u0302", "\u0E47", "\u0E34", "\u0E49",
                                              "\u0E33", "\u094D", "\u0947", "\u3099"};
    // The virama stands in both lists because it joins the consonants on either side of it, so a
    // break is wrong before it and after it.
    const std::vector<std::string> neverLast{"\u0E40", "\u0E43", "\u0E44", "\u094D"};
    for (const Case& c : cases) {
        t.text = c.text;
        // From one character to eight per line. At the narrow end a syllable is wider than the box
        // and must still stay whole, which is why line widths are not checked here.
        for (float width = 11; width <= 88; width += 11) {
            const std::vector<std::string> lines = t.layout(width, 1000, 20).lines;
            std::string joined;
            for (const std::string& l : lines) joined += l;
            // This holds because the sample texts have no spaces; a wrap at a space drops that
            // space from the lines.
            EXPECT_EQ(joined, c.text) << width;
            // Starts at the second line and looks back at the one before it, so only breaks made
            // by the layout are judged, not the ends of the text itself.
            for (std::size_t i = 1; i < lines.size(); ++i) {
                for (const std::string& m : neverFirst) EXPECT_FALSE(lines[i].starts_with(m)) << c.text << " " << width;
                for (const std::string& v : neverLast)
                    EXPECT_FALSE(lines[i - 1].ends_with(v)) << c.text << " " << width;
            }
        }
    }
}

// Where a quad lies on the window: its centre and the direction of its picture's u axis, in
// window pixels with y up, and its size along u and v.
struct QuadPlace {
    Vec2 centre;
    float uDegrees = 0, uLength = 0, vLength = 0;
};
// Expects four corners whose u and v lie on both sides of 0.5, as an unfilled image gives. The
// centre is the mean of the corners. Each edge has two corners, so weighting them by a half gives
// its midpoint, and the vectors between opposite midpoints give angle and lengths.
QuadPlace placeOf(const DrawItem& q) {
    QuadPlace p;
    Vec2 u0, u1, v0, v1;  // sums of the corners at u = 0 / 1 and v = 0 / 1
    for (const Vertex& v : q.vertices) {
        // Vertices count y downwards; flipping it here makes a positive angle a counter-clockwise
        // turn, as in the expected values.
        Vec2 at{v.position.x, static_cast<float>(Screen::height()) - v.position.y};
        p.centre = p.centre + at * 0.25f;
        (v.uv.x < 0.5f ? u0 : u1) = (v.uv.x < 0.5f ? u0 : u1) + at * 0.5f;
        (v.uv.y < 0.5f ? v0 : v1) = (v.uv.y < 0.5f ? v0 : v1) + at * 0.5f;
    }
    p.uDegrees = angleDegrees(u1 - u0);
    p.uLength = (u1 - u0).length();
    p.vLength = (v1 - v0).length();
    return p;
}

// A turned element draws its picture turned about its pivot, through the canvas scale; a
// turned parent carries its children round its own pivot; under a mirrored parent a turn
// goes the other way.
TEST_F(UiTest, TurnedImagesDrawTurnedQuadsAboutTheirPivots) {
    struct Case {
        const char* what;
        int windowWidth;
        Vec2 pivot;
        float turn, parentTurn, parentScaleX;
        // About its left end, a 100 px arrow turned by 90 degrees has its centre 50 px above the
        // pivot. A parent turned by 90 carries the offset (100, 0) to (0, 100). Under the mirror
        // the direction of 30 degrees has its x negated, which is 180 - 30 = 150.
        Vec2 centre;  // window pixels, y up
        float uDegrees;
    };
    const Case cases[] = {
        {"upright", 1280, {0.5f, 0.5f}, 0, 0, 1, {640 + 100, 360}, 0},
        {"about its left end", 1280, {0, 0.5f}, 90, 0, 1, {640 + 100, 360 + 50}, 90},
        {"at twice the scale", 2560, {0, 0.5f}, 90, 0, 1, {1280 + 200, 720 + 100}, 90},
        {"about its centre", 1280, {0.5f, 0.5f}, -30, 0, 1, {640 + 100, 360}, -30},
        {"with its parent", 1280, {0.5f, 0.5f}, 0, 90, 1, {640, 360 + 100}, 90},
        {"both", 1280, {0.5f, 0.5f}, 45, 90, 1, {640, 360 + 100}, 135},
        {"under a mirror", 1280, {0.5f, 0.5f}, 30, 0, -1, {640 - 100, 360}, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneManager::reset();
        SetUp();
        // Must follow SetUp, which sets the window back to 1280x720. Multiplying before dividing
        // keeps the integer height exact: 2560 * 9 / 16 = 1440.
        Screen::setSize(c.windowWidth, c.windowWidth * 9 / 16);
        // The parent gets no Image, so the arrow is the only item in the list.
        RectTransform& parent = element("parent", nullptr, {0, 0}, {10, 10});
        parent.transform().setLocalRotation(c.parentTurn);
        parent.setLocalScale({c.parentScaleX, 1, 1});
        RectTransform& arrow = element("arrow", &parent.transform(), {100, 0}, {100, 20});
        arrow.pivot = c.pivot;
        arrow.transform().setLocalRotation(c.turn);
        arrow.gameObject().addComponent<Image>();

        DrawList list;
        RenderSystem::collect(list, RenderContext{});
        ASSERT_EQ(list.screen.size(), 1u);
        QuadPlace at = placeOf(list.screen[0].shape);
        const float scale = static_cast<float>(c.windowWidth) / 1280;
        EXPECT_NEAR(at.centre.x, c.centre.x, 1e-2f);
        EXPECT_NEAR(at.centre.y, c.centre.y, 1e-2f);
        // Compares the angles modulo a full turn. Had the quad read 330 where -30 is wanted, the
        // difference 360 plus 180 would wrap back to 180 and leave 0.
        EXPECT_NEAR(wrapDegrees(at.uDegrees - c.uDegrees + 180) - 180, 0, 1e-3f);
        EXPECT_NEAR(at.uLength, 100 * scale, 1e-2f) << "turned, not stretched";
        EXPECT_NEAR(at.vLength, 20 * scale, 1e-2f);
    }
}

// A one-line text field: a code longer than the box stays one line, shows its end and is cut
// at the box, where a wrapping text would spill a second line below the field.
TEST_F(UiTest, AOneLineTextCutAtItsBoxShowsItsEnd) {
    RectTransform& r = element("Field", nullptr, {0, 0}, {200, 40});
    Text& field = r.gameObject().addComponent<Text>();
    field.fontSize = 20;
    field.alignment = TextAlign::Left;
    field.wrap = false;
    field.shrinkToFit = false;
    // The clip is set for both texts below, also for the short one that would fit without it.
    field.cutAtBox = true;
    struct Case {
        std::string text;
        int align;
    };
    // "short" takes 55 px and keeps its left alignment. Sixty characters take 660 px in a 200 px
    // box, so the item switches to right alignment, which leaves the end of the text visible and
    // the start cut off.
    for (const Case& c : {Case{"short", -1}, Case{std::string(60, 'x'), 1}}) {
        field.text = c.text;
        DrawList list;
        RenderSystem::collect(list, RenderContext{});
        ASSERT_EQ(list.screen.size(), 1u) << "one line";
        EXPECT_FLOAT_EQ(list.screen[0].text.pixelSize, 20) << "no shrinking";
        EXPECT_EQ(list.screen[0].text.align, c.align);
        ASSERT_EQ(list.screen[0].clip, 0);
        const Rect clip = list.screenClips[0];
        EXPECT_FLOAT_EQ(clip.x, 540);
        EXPECT_FLOAT_EQ(clip.y, 340);
        EXPECT_FLOAT_EQ(clip.w, 200);
        EXPECT_FLOAT_EQ(clip.h, 40);
    }
}

TEST_F(UiTest, NegativeScaleMirrorsThePicture) {
    RectTransform& next = element("next", nullptr, {-100, 0}, {80, 80});
    next.gameObject().addComponent<Image>();
    RectTransform& holder = element("holder", nullptr, {100, 0}, {80, 80});
    // The mirror comes from the parent and not from the image's own element, so it has to reach
    // the child's quad through the hierarchy. The holder draws nothing itself.
    holder.setLocalScale({-1, 1, 1});
    RectTransform& prev = element("prev", &holder.transform(), {0, 0}, {80, 80});
    auto& bar = prev.gameObject().addComponent<Image>();
    bar.fill = ImageFill::Horizontal;
    bar.fillAmount = 0.5f;

    DrawList list;
    RenderSystem::collect(list, RenderContext{});
    ASSERT_EQ(list.screen.size(), 2u);
    // Returns the texture u at the leftmost corner. In the mirrored half fill u runs from 0 at the
    // right edge, 780, to 0.5 at the middle, 740, so 0.5 is what shows up on the left.
    auto uAtLeft = [](const DrawItem& q) {
        const Vertex* left = &q.vertices[0];
        for (const Vertex& v : q.vertices)
            if (v.position.x < left->position.x) left = &v;
        return left->uv.x;
    };
    EXPECT_FLOAT_EQ(uAtLeft(list.screen[0].shape), 0) << "unmirrored: the picture's left edge at the left";
    const DrawItem& mirrored = list.screen[1].shape;
    EXPECT_FLOAT_EQ(uAtLeft(mirrored), 0.5f) << "mirrored: the filled half's inner edge at the left";
    float minX = 1e9f;
    for (const Vertex& v : mirrored.vertices) minX = std::min(minX, v.position.x);
    EXPECT_FLOAT_EQ(minX, 640 + 100 - 40 + 40) << "a mirrored fill grows from the right";
}

// The player's interface size grows a corner's elements away from the corner, places and all,
// at once; a group with a reach stops before it would cross its share of the width, and a
// counter that only makes room keeps its size.
TEST_F(UiTest, ElementsGrowWithTheInterfaceSizeAwayFromTheirCorner) {
    struct Case {
        float factor;
        bool sizeToo;
        // A reach of 0 sets no limit. Otherwise the factor is capped at (share * width - margin) /
        // reach, here 480 / 400 = 1.2: a wanted 1.5 is cut to 1.2, while 1.1 stays as it is.
        float reach;
        // At 1.5 the inset (20, -10) becomes (30, -15), so the top edge is at 705 and a height of
        // 75 puts y at 630. When only the place grows the height stays 50 and y is 655.
        Rect want;  // window pixels of a 100x50 element 20,-10 in from the top-left corner
    };
    const Case cases[] = {
        {1.0f, true, 0, {20, 660, 100, 50}},   {1.5f, true, 0, {30, 630, 150, 75}},
        {1.5f, false, 0, {30, 655, 100, 50}},   // only its place: room for its neighbour
        {1.5f, true, 400, {24, 648, 120, 60}},  // 0.5 x 1280 - 160 = 480 = 400 x 1.2
        {1.1f, true, 400, {22, 654, 110, 55}},
    };
    for (const Case& c : cases) {
        ScalesWithInterface::setFactor(1);
        RectTransform& r = element("Corner", nullptr, {20, -10}, {100, 50});
        r.setAnchors({0, 1}, {0, 1});
        r.pivot = {0, 1};
        auto& g = r.gameObject().addComponent<ScalesWithInterface>();
        g.sizeToo = c.sizeToo;
        g.reach = c.reach;
        g.share = 0.5f;
        g.margin = 160;
        // Runs once at factor 1 so that the element is first seen at its designed place and size,
        // before the factor changes.
        frame();
        ScalesWithInterface::setFactor(c.factor);
        frame();
        expectRect(r.screenRect(), c.want, "a corner element");
        // Back to the designed size, the place it was given.
        ScalesWithInterface::setFactor(1);
        // Growth has to be worked out from the designed values each time. If it were applied to
        // the current ones, going up and back could leave the element off its place.
        frame();
        expectRect(r.screenRect(), {20, 660, 100, 50}, "back at 100 %");
        SceneManager::active().destroy(r.gameObject());
        // Lets the loop run once after the destroy before the next case creates its own corner
        // element.
        frame();
    }
    // The factor is global, and neither SetUp nor TearDown touches it, so a value left here would
    // leak into later tests.
    ScalesWithInterface::setFactor(1);
}

}  // namespace
