/*
 * Checks how Camera converts between window pixels, viewport fractions and world units, which
 * camera counts as main, and how the camera list is ordered; a last test checks ViewMapping
 * directly, without a scene. The fixture gives each camera test an empty active scene and a
 * 1000x500 window, both held in static state. Expected points are written out as numbers and
 * checked in both directions, so an error in one conversion can't be hidden by the same error in
 * its inverse.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    // The scene has to be registered before it is loaded by name, and makeCamera needs it active.
    // Its builder adds nothing, so Camera::main() starts out null.
    void SetUp() override {
        SceneManager::reset();
        SceneManager::registerScene("Empty", [](Scene&) {});
        SceneManager::loadNow("Empty");
        Screen::setSize(1000, 500);
    }
    // Scenes and window size are static and outlive the fixture; without this the next test in the
    // process would inherit a 1000x500 window.
    void TearDown() override {
        SceneManager::reset();
        Screen::setSize(1280, 720);
    }
    Camera& makeCamera(const std::string& name, Vec3 position, const std::string& tag = "Untagged") {
        GameObject& o = SceneManager::active().createObject(name);
        o.tag = tag;
        o.transform().setPosition(position);
        return o.addComponent<Camera>();
    }
};

// A letterboxed camera: its viewport covers x 100..600, y 100..400 of a 1000x500 window, so
// the view is 5:3; with orthographic size 3 it shows 10 x 6 world units around (10, -2).
struct ScreenWorldCase {
    // Window pixels counted from the bottom left; the viewport test puts 0..1 fractions of the
    // camera's rect here instead.
    Vec2 screen;
    Vec2 world;
};

// The view is 6 units high over 300 pixels, so 50 pixels make a unit and pixel (350, 250) is the
// centre. Pixel (225, 175) is then 2.5 units left and 1.5 down: (7.5, -3.5).
TEST_F(CameraTest, ScreenAndWorldPointsThroughALetterboxedViewport) {
    Camera& cam = makeCamera("Cam", {10, -2, -10});
    cam.orthographicSize = 3;
    cam.rect = {0.1f, 0.2f, 0.5f, 0.6f};
    EXPECT_FLOAT_EQ(cam.aspect(), 5.0f / 3.0f);
    const ScreenWorldCase cases[] = {
        {{100, 100}, {5, -5}},                           // viewport bottom-left corner
        {{600, 400}, {15, 1}},                           // top-right corner
        {{350, 250}, {10, -2}},                          // centre: the camera's position
        {{225, 175}, {7.5f, -3.5f}}, {{0, 0}, {3, -7}},  // outside the viewport the mapping carries on linearly
        {{1000, 500}, {23, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "screen " << c.screen.x << "," << c.screen.y);
        Vec3 w = cam.screenToWorldPoint({c.screen.x, c.screen.y, 10});
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
        EXPECT_NEAR(w.z, 0, 1e-5f);  // ten units in front of a camera at z = -10
        Vec3 s = cam.worldToScreenPoint({c.world.x, c.world.y, 0});
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(s.z, 10, 1e-5f);
    }
}

TEST_F(CameraTest, ViewportPointsAreNormalisedToTheCameraRect) {
    Camera& cam = makeCamera("Cam", {10, -2, 0});
    cam.orthographicSize = 3;
    cam.rect = {0.1f, 0.2f, 0.5f, 0.6f};
    const ScreenWorldCase cases[] = {
        {{0, 0}, {5, -5}}, {{1, 1}, {15, 1}}, {{0.5f, 0.5f}, {10, -2}}, {{0.25f, 1}, {7.5f, 1}}};
    for (const auto& c : cases) {
        Vec3 w = cam.viewportToWorldPoint({c.screen.x, c.screen.y, 0});
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
        Vec3 v = cam.worldToViewportPoint({c.world.x, c.world.y, 0});
        EXPECT_NEAR(v.x, c.screen.x, 1e-5f);
        EXPECT_NEAR(v.y, c.screen.y, 1e-5f);
    }
}

// The orthographic size is half the visible height, so the top edge stays at y = 5. Half the width
// is that times the aspect: 5 at 800x800, 10 at 1600x800.
TEST_F(CameraTest, WindowResizeChangesTheVisibleWidthNotTheHeight) {
    Camera& cam = makeCamera("Cam", {0, 0, 0});
    cam.orthographicSize = 5;
    Screen::setSize(800, 800);
    EXPECT_NEAR(cam.screenToWorldPoint({800, 800, 0}).x, 5, 1e-4f);
    EXPECT_NEAR(cam.screenToWorldPoint({800, 800, 0}).y, 5, 1e-4f);
    Screen::setSize(1600, 800);
    EXPECT_NEAR(cam.screenToWorldPoint({1600, 800, 0}).x, 10, 1e-4f);
    EXPECT_NEAR(cam.screenToWorldPoint({1600, 800, 0}).y, 5, 1e-4f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    makeCamera("Untagged", {0, 0, 0});
    Camera& off = makeCamera("Switched off", {0, 0, 0}, "MainCamera");
    off.setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& on = makeCamera("Main", {0, 0, 0}, "MainCamera");
    makeCamera("Later", {0, 0, 0}, "MainCamera");
    EXPECT_EQ(Camera::main(), &on);
    EXPECT_EQ(Camera::main()->name(), "Main");
    // The camera itself is still enabled here; switching off its object must be enough for main()
    // to pass on to the next tagged one.
    on.gameObject().setActive(false);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->name(), "Later");
}

// Created in neither rising nor falling depth, so creation order can't pass for sorting.
TEST_F(CameraTest, AllCamerasAreInDepthOrder) {
    makeCamera("Front", {0, 0, 0}).depth = 5;
    makeCamera("Back", {0, 0, 0}).depth = -1;
    makeCamera("Middle", {0, 0, 0}).depth = 2;
    std::vector<std::string> names;
    for (Camera* c : Camera::allCameras()) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Back", "Middle", "Front"}));
}

}  // namespace

namespace {

// Drawn through a view on whole pixels, a point still in the world lands where it lands with
// the camera at rest, moved by whole pixels however far the camera went, parts of a pixel
// included; a view already on whole pixels stays as it is.
TEST(ViewOnWholePixels, MovesWhatLiesStillByWholePixels) {
    const Vec2 window{1000, 500};
    const ViewMapping rest = ViewMapping::make({0, 0}, 5, {0, 0, 1, 1}, window);
    // Ten world units over 500 pixels: 0.02 a pixel. The point below therefore lies at a fraction
    // of a pixel, about 61.7 across from the centre.
    const float unit = rest.unitsPerPixel();
    const Vec2 point{1.2345f, -0.777f};
    for (Vec2 camera : {Vec2{0.0031f, 0}, Vec2{-2.5f * unit, 7.3f * unit}, Vec2{1.7f, -0.4f}}) {
        const ViewMapping view = ViewMapping::make(camera, 5, {0, 0, 1, 1}, window).onWholePixels();
        // Subtracting the resting position cancels the point's own fraction of a pixel, leaving
        // just the shift caused by the camera, which has to be whole.
        const Vec2 moved = view.worldToPixels(point) - rest.worldToPixels(point);
        EXPECT_NEAR(moved.x, std::round(moved.x), 1e-3) << camera.x;
        EXPECT_NEAR(moved.y, std::round(moved.y), 1e-3) << camera.y;
        // Snapping may move the centre by half a pixel at most. The -2.5 pixel camera lies midway
        // between two, so either neighbour passes.
        EXPECT_LE(std::fabs(view.center.x - camera.x), unit / 2 + 1e-6f);
        EXPECT_LE(std::fabs(view.center.y - camera.y), unit / 2 + 1e-6f);
    }
    const ViewMapping onPixel = ViewMapping::make({3 * unit, -2 * unit}, 5, {0, 0, 1, 1}, window);
    EXPECT_EQ(onPixel.onWholePixels().center, onPixel.center);
}

}  // namespace
