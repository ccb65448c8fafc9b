/*
 * Collects what the renderers of a scene submit and checks the order in which it is drawn. Each
 * test fills the scene with triangles that carry an id in their red channel, gathers them into a
 * DrawList and reads the ids back in draw order. The last test runs a whole frame through a
 * backend that counts its work. Scenes and the backend are global, so the fixture clears both
 * afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

class DrawOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::reset();
        SceneManager::registerScene("Empty", [](Scene&) {});
        SceneManager::loadNow("Empty");
    }
    void TearDown() override {
        SceneManager::reset();
        RenderSystem::setBackend(nullptr);
    }
    // A one-triangle mesh whose red channel carries an id, so the draw list tells who is who.
    MeshRenderer& add(int id, const char* layer, int order, Scene* scene = nullptr) {
        Scene& s = scene ? *scene : SceneManager::active();
        GameObject& o = s.createObject("Item " + std::to_string(id));
        auto& m = o.addComponent<MeshRenderer>();
        DrawItem tri;
        // Id 7 becomes red 0.07 and is read back as 0.07 * 100, rounded.
        Color c{id / 100.0f, 0, 0, 1};
        tri.vertices = {{{0, 0}, c, {}}, {{1, 0}, c, {}}, {{0, 1}, c, {}}};
        m.items = {tri};
        m.setSortingLayerName(layer);
        m.sortingOrder = order;
        return m;
    }
    // The draw order is a list of indices into list.world, which itself stays as collected.
    // Rounding is needed because id / 100 is seldom exact in a float and a plain cast could drop
    // to the id below.
    static std::vector<int> idsInDrawOrder(const DrawList& list) {
        std::vector<int> ids;
        for (std::size_t i : RenderSystem::worldDrawOrder(list))
            ids.push_back(static_cast<int>(std::lround(list.world[i].vertices[0].color.r * 100)));
        return ids;
    }
};

// Layers come first: Background holds 7 (-3), then 2 and 5 (both 5); Default holds 3 (-1), 6 (0)
// and 4 (2); Effect holds 8; Front holds 1, last in spite of its order 0.
TEST_F(DrawOrderTest, SortedByLayerThenOrderThenSubmission) {
    add(1, "Front", 0);
    add(2, "Background", 5);
    add(3, "Default", -1);
    add(4, "Default", 2);
    add(5, "Background", 5);     // ties with 2: drawn after it
    add(6, "No such layer", 0);  // counts as Default
    add(7, "Background", -3);
    add(8, "Effect", 100);  // a high order does not lift it over a later layer
    DrawList list;
    RenderSystem::collect(list, RenderContext{});
    EXPECT_EQ(idsInDrawOrder(list), (std::vector<int>{7, 2, 5, 3, 6, 4, 8, 1}));
}

TEST_F(DrawOrderTest, HiddenRenderersAreNotCollected) {
    add(1, "Default", 0);
    add(2, "Default", 0).setEnabled(false);
    add(3, "Default", 0).gameObject().setActive(false);
    add(4, "Default", 0, &SceneManager::persistent());  // the persistent scene draws too
    // A sprite without a picture draws nothing.
    SceneManager::active().createObject("Blank").addComponent<SpriteRenderer>();
    DrawList list;
    RenderSystem::collect(list, RenderContext{});
    EXPECT_EQ(idsInDrawOrder(list), (std::vector<int>{4, 1}));
}

TEST_F(DrawOrderTest, MeshItemsKeepTheirOwnOrderInsideTheRenderer) {
    GameObject& o = SceneManager::active().createObject("Rig");
    o.transform().setPosition({2, 3, 0});
    o.transform().setLocalRotation(90);
    auto& m = o.addComponent<MeshRenderer>();
    m.sortingOrder = 10;
    for (int id : {1, 2, 3}) {
        DrawItem tri;
        Color c{id / 100.0f, 0, 0, 1};
        tri.vertices = {{{1, 0}, c, {}}, {{1, 1}, c, {}}, {{0, 1}, c, {}}};
        // An item's own order counts only among the items of its renderer. Item 2 with -1 goes
        // before 1 and 3, but still after 9, whose renderer has order 8 against this one's 10.
        tri.order = id == 2 ? -1 : 0;  // the middle part goes behind
        m.items.push_back(tri);
    }
    add(9, "Default", 8);
    DrawList list;
    RenderSystem::collect(list, RenderContext{});
    EXPECT_EQ(idsInDrawOrder(list), (std::vector<int>{9, 2, 1, 3}));
    // Local (1,0) turned a quarter about (2,3) lands on (2,4).
    EXPECT_NEAR(list.world[0].vertices[0].position.x, 2, 1e-5f);
    EXPECT_NEAR(list.world[0].vertices[0].position.y, 4, 1e-5f);
}

TEST_F(DrawOrderTest, CamerasInDepthOrderAndEveryCameraDrawsTheWorld) {
    for (auto [name, depth] : {std::pair{"Top", 3}, std::pair{"Base", -1}, std::pair{"Off", 0}}) {
        GameObject& o = SceneManager::active().createObject(name);
        auto& cam = o.addComponent<Camera>();
        cam.depth = depth;
        // Its depth of 0 would put it between the two others, so a disabled camera that slipped
        // through would show in both the count and the names.
        if (std::string(name) == "Off") cam.setEnabled(false);
    }
    add(1, "Default", 0);
    add(2, "Front", 0);
    // The backend is handed over with its ownership; the counters read below belong to it and
    // start with this one frame.
    RenderSystem::setBackend(std::make_unique<NullRenderBackend>());
    RenderSystem::renderFrame();
    const DrawList& list = RenderSystem::lastFrame();
    ASSERT_EQ(list.cameras.size(), 2u);
    EXPECT_EQ(list.cameras[0].name, "Base");
    EXPECT_EQ(list.cameras[1].name, "Top");
    const RenderStats& stats = RenderSystem::backend().stats();
    EXPECT_EQ(stats.frames, 1);
    EXPECT_EQ(stats.cameraPasses, 2);
    // Two items drawn once by each of two cameras make 4, and each item is a single triangle.
    EXPECT_EQ(stats.worldItems, 4);
    EXPECT_EQ(stats.triangles, 4);
}

}  // namespace
