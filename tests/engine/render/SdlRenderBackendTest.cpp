// Draws through the real SDL backend into an offscreen surface (software renderer), so the
// projection, letterbox clipping, texture tiling and text reach actual pixels without a window.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/core/DataPaths.h"
#include "engine/core/MediaLibraries.h"
#include "engine/render/RasterCache.h"
#include "engine/render/SdlPictures.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/StripBuilder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class SdlRenderBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = DataPaths::assetsDir();
        DataPaths::setAssetsDir(std::filesystem::path(CANOPY_TEST_FIXTURES) / "render");
        SpriteLibrary::clear();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        backend_ = std::make_unique<SdlRenderBackend>(renderer_);
    }
    void TearDown() override {
        backend_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        SpriteLibrary::clear();
        DataPaths::setAssetsDir(saved_);
    }
    // Pixel at window coordinates with the origin bottom-left, as 0xRRGGBB.
    Uint32 at(int x, int yUp) const {
        int y = surface_->h - 1 - yUp;
        Uint32 p = static_cast<const Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
        return p & 0xffffff;
    }
    // A frame of the 200x100 window (world x -2..2, y -1..1) over a ground of `ground`.
    static DrawList overGround(const Sprite& ground) {
        DrawList list;
        CameraView cam;
        cam.orthographicSize = 1;
        list.cameras.push_back(cam);
        DrawItem item = quad({-2.5f, -1.5f}, {2.5f, 1.5f}, {1, 1, 1, 1}, 0);
        item.texture = ground.texture;
        list.world.push_back(item);
        return list;
    }
    // How many pixels of two surfaces of the same size differ.
    static int differingPixels(const SDL_Surface* a, const SDL_Surface* b) {
        int differing = 0;
        for (int y = 0; y < a->h; ++y)
            for (int x = 0; x < a->w; ++x)
                if (static_cast<const Uint32*>(a->pixels)[y * a->pitch / 4 + x] !=
                    static_cast<const Uint32*>(b->pixels)[y * b->pitch / 4 + x])
                    differing++;
        return differing;
    }
    static DrawItem quad(Vec2 lo, Vec2 hi, Color c, int layer = 1, int order = 0) {
        DrawItem item;
        item.sortingLayer = layer;
        item.order = order;
        item.vertices = {{lo, c, {0, 1}}, {{hi.x, lo.y}, c, {1, 1}}, {hi, c, {1, 0}}, {{lo.x, hi.y}, c, {0, 0}}};
        item.indices = {0, 1, 2, 0, 2, 3};
        return item;
    }
    std::filesystem::path saved_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderBackend> backend_;
};

TEST_F(SdlRenderBackendTest, CameraViewportIsClearedClippedAndLetterboxed) {
    // Right half of a 200x100 window: 100x100 pixels showing world -1..1 on both axes.
    DrawList list;
    CameraView cam;
    cam.viewport = {0.5f, 0, 0.5f, 1};
    cam.orthographicSize = 1;
    cam.clear = {0, 1, 0, 1};
    list.cameras.push_back(cam);
    // Covers the left half of the view, and would spill far outside the viewport.
    list.world.push_back(quad({-10, -10}, {0, 10}, {1, 0, 0, 1}));
    backend_->drawFrame(list, {200, 100});
    EXPECT_EQ(at(20, 50), 0x000000u);   // outside every viewport: letterbox black
    EXPECT_EQ(at(120, 50), 0xff0000u);  // world x < 0
    EXPECT_EQ(at(180, 50), 0x00ff00u);  // camera background
    EXPECT_EQ(backend_->stats().cameraPasses, 1);
}

// A letterboxed canvas's items hang over its edges (a scrolled map); the bars stay black.
TEST_F(SdlRenderBackendTest, ClippedScreenItemsStayInsideTheirClip) {
    DrawList list;
    CameraView cam;
    cam.viewport = {0.25f, 0, 0.5f, 1};
    cam.clear = {0, 0, 1, 1};
    list.cameras.push_back(cam);
    list.screenClips.push_back({50, 0, 100, 100});  // window pixels, y down
    ScreenItem wide;
    wide.shape = quad({0, 40}, {200, 60}, {1, 1, 1, 1});
    wide.clip = 0;
    list.screen.push_back(wide);
    ScreenItem free;
    free.shape = quad({0, 80}, {200, 90}, {1, 0, 0, 1});
    list.screen.push_back(free);
    backend_->drawFrame(list, {200, 100});
    EXPECT_EQ(at(20, 50), 0x000000u) << "the left bar";
    EXPECT_EQ(at(100, 50), 0xffffffu);
    EXPECT_EQ(at(180, 50), 0x000000u) << "the right bar";
    EXPECT_EQ(at(20, 15), 0xff0000u) << "an item without a clip draws on the whole window";
}

TEST_F(SdlRenderBackendTest, LaterLayersCoverEarlierOnes) {
    DrawList list;
    CameraView cam;
    cam.orthographicSize = 1;  // 200x100 window: world x -2..2, y -1..1
    list.cameras.push_back(cam);
    list.world.push_back(quad({-2, -1}, {2, 1}, {0, 0, 1, 1}, 5));     // front layer, submitted first
    list.world.push_back(quad({-2, -1}, {2, 1}, {1, 0, 0, 1}, 0));     // background
    list.world.push_back(quad({0, -1}, {2, 1}, {1, 1, 0, 1}, 5, -1));  // front layer, lower order
    backend_->drawFrame(list, {200, 100});
    EXPECT_EQ(at(50, 50), 0x0000ffu);
    EXPECT_EQ(at(150, 50), 0x0000ffu);
}

TEST_F(SdlRenderBackendTest, RepeatingTextureTilesAlongU) {
    Sprite stripes = SpriteLibrary::get("Sprites/stripes");  // left half red, right half blue
    ASSERT_TRUE(stripes);
    DrawList list;
    CameraView cam;
    cam.orthographicSize = 1;
    list.cameras.push_back(cam);
    DrawItem strip = quad({-2, -1}, {2, 1}, {1, 1, 1, 1});
    strip.texture = stripes.texture;
    strip.repeat = true;
    for (Vertex& v : strip.vertices) v.uv.x *= 4;  // four copies over 200 pixels
    list.world.push_back(strip);
    backend_->drawFrame(list, {200, 100});
    for (int tile = 0; tile < 4; ++tile) {
        SCOPED_TRACE(tile);
        auto px = [&](int x) { return at(x, 50); };
        Uint32 left = px(tile * 50 + 12), right = px(tile * 50 + 37);
        EXPECT_GT((left >> 16) & 0xff, 200u);  // red
        EXPECT_LT(left & 0xff, 60u);
        EXPECT_GT(right & 0xff, 200u);  // blue
        EXPECT_LT((right >> 16) & 0xff, 60u);
    }
}

TEST_F(SdlRenderBackendTest, TiledLineAtAnAngleIsDrawn) {
    // A strip bent twice with tile edges at arbitrary places: cutting it into tiles produces
    // coordinates a rounding error past the tile, which SDL would refuse for the whole item.
    Sprite stripes = SpriteLibrary::get("Sprites/stripes");
    ASSERT_TRUE(stripes);
    std::vector<StripPoint> pts;
    const Vec2 path[] = {{-1.8f, -0.7f}, {-0.3f, 0.6f}, {0.9f, -0.2f}, {1.8f, 0.5f}};
    float distance = 0;
    for (std::size_t i = 0; i < std::size(path); ++i) {
        if (i > 0) distance += Vec2::distance(path[i - 1], path[i]);
        pts.push_back({path[i], 0.3f, {1, 1, 1, 1}, distance / 0.3f * 0.37f + 0.13f});
    }
    DrawItem strip;
    strip.texture = stripes.texture;
    strip.repeat = true;
    StripBuilder::append(pts, strip);
    DrawList list;
    CameraView cam;
    cam.orthographicSize = 1;
    cam.clear = {0, 0, 0, 1};
    list.cameras.push_back(cam);
    list.world.push_back(strip);
    backend_->drawFrame(list, {200, 100});
    int red = 0, blue = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            Uint32 p = at(x, y);
            if (((p >> 16) & 0xff) > 200 && (p & 0xff) < 60) red++;
            if ((p & 0xff) > 200 && ((p >> 16) & 0xff) < 60) blue++;
        }
    // About 5 world units long and 15 pixels wide: roughly 1900 pixels, half of each colour.
    EXPECT_GT(red, 500);
    EXPECT_GT(blue, 500);
}

TEST_F(SdlRenderBackendTest, ScreenItemsAndTextDrawAfterTheWorld) {
    DrawList list;
    CameraView cam;
    cam.clear = {0, 0, 0, 1};
    list.cameras.push_back(cam);
    ScreenItem box;
    box.shape = quad({0, 0}, {50, 50}, {1, 1, 1, 1});  // window pixels, y down: top-left corner
    list.screen.push_back(box);
    ScreenItem label;
    label.isText = true;
    label.text.text = "Wg";
    label.text.position = {100, 20};
    label.text.pixelSize = 40;
    label.text.color = {1, 1, 0, 1};
    list.screen.push_back(label);
    backend_->drawFrame(list, {200, 100});
    EXPECT_EQ(at(25, 75), 0xffffffu);
    EXPECT_EQ(at(25, 25), 0x000000u);
    int yellow = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x)
            if (at(x, y) == 0xffff00u) yellow++;
    EXPECT_GT(yellow, 50);
    Vec2 size = backend_->measureText("Wg", 40);
    EXPECT_GT(size.x, 40);
    EXPECT_GT(size.y, 30);
    EXPECT_GT(backend_->measureText("WgWg", 40).x, size.x * 1.8f);
}

// Frames drawn with the kept picture of what stayed the same must show exactly what drawing
// every item gives: a block moving over a still one and under a translucent cover, a block
// that appears and stays, one that goes, a text, turned interface quads (an opaque one over the
// moving block's path hides only what it covers, not its whole box), over an opaque tiled
// background.
TEST_F(SdlRenderBackendTest, KeptPictureGivesTheSamePixelsAsDrawingEverything) {
    Sprite stripes = SpriteLibrary::get("Sprites/stripes");
    Sprite disc = SpriteLibrary::get("Sprites/boxonly");  // a blue disc with transparent corners
    ASSERT_TRUE(stripes && disc);
    auto frame = [&](int f) {
        DrawList list = overGround(stripes);
        DrawItem still = quad({-0.5f, -0.5f}, {0.5f, 0.5f}, {1, 1, 1, 1}, 1);
        still.texture = disc.texture;
        list.world.push_back(still);
        float x = -1.8f + 0.33f * static_cast<float>(f);
        DrawItem mover = quad({x, -0.2f}, {x + 0.6f, 0.4f}, {0.2f, 0.9f, 0.3f, 1}, 2);
        list.world.push_back(mover);
        if (f >= 3) list.world.push_back(quad({1.2f, -0.9f}, {1.7f, -0.4f}, {0.9f, 0.8f, 0.1f, 1}, 1));
        if (f < 6) list.world.push_back(quad({-1.7f, 0.5f}, {-1.2f, 0.9f}, {0.9f, 0.1f, 0.8f, 1}, 1));
        ScreenItem cover;
        cover.shape = quad({0, 0}, {200, 40}, {0, 0, 0, 0.4f});  // window pixels: the top strip
        list.screen.push_back(cover);
        for (float degrees : {30.0f, -50.0f}) {  // window pixels, y down, about (100, 55)
            ScreenItem turned;
            turned.shape = quad({80, 47}, {120, 63}, {0.8f, 0.3f, 0.2f, 1});
            if (degrees < 0) turned.shape.texture = disc.texture;
            for (Vertex& v : turned.shape.vertices)
                v.position = Vec2{100, 55} + rotateDegrees(v.position - Vec2{100, 55}, degrees);
            list.screen.push_back(turned);
        }
        ScreenItem label;
        label.isText = true;
        label.text.text = "Score";
        label.text.position = {120, 60};
        label.text.pixelSize = 20;
        label.text.color = {1, 1, 1, 1};
        list.screen.push_back(label);
        return list;
    };
    SDL_Surface* direct = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* directRenderer = SDL_CreateSoftwareRenderer(direct);
    ASSERT_NE(directRenderer, nullptr);
    for (int f = 0; f < 10; ++f) {
        SCOPED_TRACE(f);
        DrawList list = frame(f);
        backend_->drawFrame(list, {200, 100});
        {
            SdlRenderBackend fresh(directRenderer);  // no earlier frames: draws every item
            fresh.drawFrame(list, {200, 100});
            EXPECT_EQ(fresh.stats().layerFrames, 0);
        }
        EXPECT_EQ(differingPixels(surface_, direct), 0);
    }
    const RenderStats& st = backend_->stats();
    EXPECT_GE(st.layerFrames, 8);  // from the second frame on
    // The whole picture once, then the boxes of the blocks that came and went.
    EXPECT_GE(st.layerRedraws, 3);
    EXPECT_LE(st.layerRedraws, 5);
    SDL_DestroyRenderer(directRenderer);
    SDL_FreeSurface(direct);
}

// A fading disc changes every frame; a block over its box's empty corner still comes from
// the kept picture. When the disc stops and a dimming fill joins on top, the fill is drawn onto
// the picture. Every frame shows what drawing everything in order shows.
TEST_F(SdlRenderBackendTest, ShapesAndCommandsJoiningOnTopGiveTheSamePixelsAsDrawingEverything) {
    Sprite stripes = SpriteLibrary::get("Sprites/stripes");
    Sprite disc = SpriteLibrary::get("Sprites/boxonly");  // 64x32, a disc of radius 12 in the middle
    ASSERT_TRUE(stripes && disc);
    auto frame = [&](int f) {
        DrawList list = overGround(stripes);
        // Fading (its raster stays the one chosen), until frame 6.
        const float a = 1 - 0.05f * static_cast<float>(std::min(f, 6));
        DrawItem glow = quad({-1.28f, -0.64f}, {1.28f, 0.64f}, {1, 1, 1, a}, 1);
        glow.texture = disc.texture;
        list.world.push_back(glow);
        list.world.push_back(quad({1.0f, 0.45f}, {1.4f, 0.8f}, {0.9f, 0.5f, 0.1f, 1}, 2));  // the corner block
        if (f >= 6) {  // and joins the picture with the disc
            ScreenItem dim;
            dim.shape = quad({0, 0}, {200, 100}, {0, 0, 0, 0.5f});
            list.screen.push_back(dim);
        }
        ScreenItem marker;  // moves on every frame, so every frame is drawn
        const float x = 4 * static_cast<float>(f);
        marker.shape = quad({x, 2}, {x + 10, 12}, {0.2f, 0.9f, 0.3f, 1});
        list.screen.push_back(marker);
        return list;
    };
    SDL_Surface* direct = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* directRenderer = SDL_CreateSoftwareRenderer(direct);
    ASSERT_NE(directRenderer, nullptr);
    for (int f = 0; f < 11; ++f) {
        SCOPED_TRACE(f);
        DrawList list = frame(f);
        const long trianglesBefore = backend_->stats().triangles;
        backend_->drawFrame(list, {200, 100});
        // Settled: only the fading disc and the marker are drawn, the rest is copied.
        if (f >= 3 && f < 6) {
            EXPECT_EQ(backend_->stats().triangles - trianglesBefore, 4);
        }
        SdlRenderBackend fresh(directRenderer);
        fresh.drawFrame(list, {200, 100});
        EXPECT_EQ(differingPixels(surface_, direct), 0);
    }
    SDL_DestroyRenderer(directRenderer);
    SDL_FreeSurface(direct);
}

// A second start reads its pictures from the raster cache instead of rasterising them, and
// draws exactly what the first did.
TEST_F(SdlRenderBackendTest, PicturesFromTheRasterCacheDrawAsFreshOnesDo) {
    fs::path cache = fs::temp_directory_path() / ("canopy_backend_cache_" + std::to_string(::getpid()));
    fs::remove_all(cache);
    DrawList list;
    CameraView cam;
    cam.orthographicSize = 1;
    list.cameras.push_back(cam);
    float x = -2;
    for (const char* name : {"Sprites/stripes", "Sprites/boxonly", "Sprites/halfside", "Sprites/sized"}) {
        DrawItem item = quad({x, -0.7f}, {x + 0.9f, 0.8f}, {1, 1, 1, 1});
        item.texture = SpriteLibrary::get(name).texture;
        ASSERT_NE(item.texture, 0u) << name;
        list.world.push_back(item);
        x += 1;
    }
    auto draw = [&](SDL_Surface* target) {
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
        {
            SdlRenderBackend backend(r);
            backend.setCacheFolder(cache);
            backend.drawFrame(list, {200, 100});
        }
        SDL_DestroyRenderer(r);
    };
    draw(surface_);
    std::map<fs::path, fs::file_time_type> written;
    for (const auto& e : fs::directory_iterator(cache / "Pictures")) written[e.path()] = e.last_write_time();
    EXPECT_EQ(written.size(), 5u);  // four rasters and the rasteriser's version
    EXPECT_TRUE(written.count(cache / "Pictures" / "rasteriser"));
    SDL_Surface* again = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    draw(again);
    for (const auto& e : fs::directory_iterator(cache / "Pictures"))
        EXPECT_EQ(written[e.path()], e.last_write_time()) << e.path();
    EXPECT_EQ(differingPixels(surface_, again), 0);
    SDL_FreeSurface(again);
    fs::remove_all(cache);
}

// The next start draws its first frame from the layer the first start kept: exactly the same
// pixels, without loading the pictures that layer shows. A changed frame does not take it.
TEST_F(SdlRenderBackendTest, TheNextStartDrawsItsFirstFrameFromTheKeptLayer) {
    fs::path cache = fs::temp_directory_path() / ("canopy_backend_kept_" + std::to_string(::getpid()));
    fs::remove_all(cache);
    Sprite stripes = SpriteLibrary::get("Sprites/stripes"), disc = SpriteLibrary::get("Sprites/boxonly");
    auto frame = [&](float moverX) {
        DrawList list = overGround(stripes);
        DrawItem mover = quad({moverX, -0.5f}, {moverX + 0.8f, 0.5f}, {1, 1, 1, 1}, 1);
        mover.texture = disc.texture;
        list.world.push_back(mover);
        // Over the moved disc's empty right-hand columns in the next start: its shape, read
        // from the raster cache before its pixels, shows the block is not under it.
        list.world.push_back(quad({1.36f, 0.3f}, {1.8f, 0.8f}, {0.9f, 0.5f, 0.1f, 1}, 2));
        return list;
    };
    auto start = [&](SDL_Surface* target, int frames, float moverX) {
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
        RenderStats st;
        {
            SdlRenderBackend backend(r);
            backend.setCacheFolder(cache);
            for (int f = 0; f < frames; ++f)
                backend.drawFrame(frame(moverX + 0.1f * static_cast<float>(f)), {200, 100});
            st = backend.stats();
        }
        SDL_DestroyRenderer(r);
        return st;
    };
    start(surface_, 3, -1.5f);  // the second frame draws the ground's layer whole and keeps it
    ASSERT_FALSE(fs::is_empty(cache / "Frames"));

    SDL_Surface* next = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    RenderStats second = start(next, 1, 0.7f);
    EXPECT_EQ(second.keptLayers, 1);
    EXPECT_EQ(second.pictureLoads, 1);  // the disc; the ground comes with the kept layer
    SdlRenderBackend plain(renderer_);  // no cache: draws every item
    plain.drawFrame(frame(0.7f), {200, 100});
    EXPECT_EQ(differingPixels(surface_, next), 0);

    // Another ground: the kept layer does not hold this frame's layer.
    std::swap(stripes, disc);
    RenderStats changed = start(next, 1, 0.7f);
    EXPECT_EQ(changed.keptLayers, 0);
    SDL_FreeSurface(next);
    fs::remove_all(cache);
}

// A frame the same as the one shown is not drawn again; an exposed window is.
TEST_F(SdlRenderBackendTest, TheSameFrameAgainIsNotDrawnUnlessTheWindowWasExposed) {
    DrawList list;
    CameraView cam;
    cam.orthographicSize = 1;
    list.cameras.push_back(cam);
    list.world.push_back(quad({-1, -1}, {1, 1}, {1, 0, 0, 1}));
    backend_->drawFrame(list, {200, 100});
    backend_->drawFrame(list, {200, 100});
    EXPECT_EQ(backend_->stats().sameFrames, 1);
    backend_->windowExposed();
    backend_->drawFrame(list, {200, 100});
    EXPECT_EQ(backend_->stats().sameFrames, 1);
    for (Vertex& v : list.world[0].vertices) v.color = {0, 1, 0, 1};  // any change is drawn
    backend_->drawFrame(list, {200, 100});
    EXPECT_EQ(backend_->stats().sameFrames, 1);
    EXPECT_EQ(at(100, 50), 0x00ff00u);
}

// Small pictures share an atlas page: sprites of different pictures are one draw, and each
// shows its own pixels, edges included. The camera's clear hides the letterbox behind it.
TEST_F(SdlRenderBackendTest, SpritesOfDifferentPicturesGoOutAsOneDraw) {
    DrawList list;
    CameraView cam;
    cam.orthographicSize = 1;
    cam.clear = {1, 1, 1, 1};
    list.cameras.push_back(cam);
    // Two opaque pictures (no blending), then a disc with transparent corners.
    const std::pair<const char*, float> sprites[] = {
        {"Sprites/stripes", -2}, {"Sprites/halfside", -0.6f}, {"Sprites/boxonly", 0.8f}};
    for (auto [name, x] : sprites) {
        DrawItem item = quad({x, -0.9f}, {x + 1.2f, 0.9f}, {1, 1, 1, 1});
        item.texture = SpriteLibrary::get(name).texture;
        list.world.push_back(item);
    }
    backend_->drawFrame(list, {200, 100});
    // The clear, the two opaque sprites, the disc.
    EXPECT_EQ(backend_->stats().drawCalls, 3);
    auto near = [](Uint32 got, Uint32 want) {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((got >> shift) & 0xff) - static_cast<int>((want >> shift) & 0xff)) > 8)
                return false;
        return true;
    };
    EXPECT_TRUE(near(at(1, 50), 0xff0000)) << std::hex << at(1, 50);      // stripes: red to its left edge
    EXPECT_TRUE(near(at(58, 50), 0x0000ff)) << std::hex << at(58, 50);    // and blue to its right edge
    EXPECT_TRUE(near(at(100, 50), 0x000000)) << std::hex << at(100, 50);  // halfside
    EXPECT_TRUE(near(at(170, 50), 0x3070d0)) << std::hex << at(170, 50);  // the disc's middle
    EXPECT_TRUE(near(at(190, 50), 0xffffff)) << std::hex << at(190, 50);  // its corner: the clear shows
}

// What of a picture shows: its fully transparent edges are found once its pixels are read,
// with two texels to spare; a picture that fills its raster has none. The software renderer
// (which puts corners on whole pixels) draws every quad whole.
TEST_F(SdlRenderBackendTest, TransparentEdgesOfAPictureAreFoundAndLeftUndrawnOnlyWhereExact) {
    SdlPictures pictures(renderer_);
    const Sprite speck = SpriteLibrary::get("Sprites/speck");  // 40x40: a rect 9..26 x 14..23, a disc below
    const Sprite stripes = SpriteLibrary::get("Sprites/stripes");
    ASSERT_TRUE(speck && stripes);
    ASSERT_TRUE(pictures.choose(speck.texture, {40, 40}).identity);
    ASSERT_TRUE(pictures.choose(stripes.texture, {40, 40}).identity);
    auto part = pictures.visiblePart(speck.texture);
    ASSERT_TRUE(part);
    // Rasterised about 44 px a side (a little headroom): in fractions of the picture, less a
    // texel of edge smoothing either way.
    const float texel = 1.0f / 40;
    EXPECT_NEAR(part->u0, 7.0f / 40, texel);
    EXPECT_NEAR(part->v0, 12.0f / 40, texel);
    EXPECT_NEAR(part->u1, 28.0f / 40, texel);
    EXPECT_NEAR(part->v1, 30.0f / 40, texel);
    EXPECT_FALSE(pictures.visiblePart(stripes.texture));

    DrawList list;
    CameraView cam;
    cam.orthographicSize = 1;
    list.cameras.push_back(cam);
    DrawItem item = quad({-1, -0.8f}, {0.3f, 0.8f}, {1, 1, 1, 1});
    item.texture = speck.texture;
    list.world.push_back(item);
    backend_->drawFrame(list, {200, 100});
    backend_->drawFrame(list, {200, 100});
    EXPECT_EQ(backend_->stats().trimmedQuads, 0);
}

// A backdrop under a hill whose lower rows are solid is drawn only above them, and the frame
// looks as it does drawn whole.
TEST_F(SdlRenderBackendTest, WhatALaterPictureHidesIsLeftUndrawnAndTheFrameLooksTheSame) {
    const Sprite stripes = SpriteLibrary::get("Sprites/stripes");
    const Sprite hill = SpriteLibrary::get("Sprites/hill");
    ASSERT_TRUE(stripes && hill);
    DrawList list;
    CameraView cam;
    cam.orthographicSize = 1;  // world x -2..2, y -1..1
    list.cameras.push_back(cam);
    DrawItem backdrop = quad({-2.2f, -1.2f}, {2.2f, 1.2f}, {1, 1, 1, 1}, 0);
    backdrop.texture = stripes.texture;
    list.world.push_back(backdrop);
    DrawItem front = quad({-2.5f, -1.1f}, {2.5f, 0.3f}, {1, 1, 1, 1}, 1);
    front.texture = hill.texture;
    list.world.push_back(front);
    backend_->drawFrame(list, {200, 100});
    EXPECT_GT(backend_->stats().hiddenCuts, 0);

    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(whole);
    ASSERT_NE(renderer, nullptr);
    setenv("CANOPY_CUT_HIDDEN", "0", 1);
    {
        SdlRenderBackend drawsAll(renderer);
        drawsAll.drawFrame(list, {200, 100});
        EXPECT_EQ(drawsAll.stats().hiddenCuts, 0);
    }
    unsetenv("CANOPY_CUT_HIDDEN");
    EXPECT_EQ(differingPixels(surface_, whole), 0);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(whole);
}

// A large picture that shows something only in two corners (leaves) is drawn only there, in
// parts, and the frame looks as it does drawn whole, over a backdrop and under a label.
TEST_F(SdlRenderBackendTest, ALargeSparsePictureIsDrawnOnlyWhereItShowsAndLooksTheSame) {
    const Sprite stripes = SpriteLibrary::get("Sprites/stripes");
    const Sprite leaves = SpriteLibrary::get("Sprites/corners");
    ASSERT_TRUE(stripes && leaves);
    DrawList list;
    CameraView cam;
    cam.orthographicSize = 1;  // 400 x 300 pixels: world y -1..1
    list.cameras.push_back(cam);
    DrawItem backdrop = quad({-1.5f, -1.1f}, {1.5f, 1.1f}, {1, 1, 1, 1}, 0);
    backdrop.texture = stripes.texture;
    list.world.push_back(backdrop);
    DrawItem big = quad({-1.3f, -0.65f}, {1.3f, 0.65f}, {1, 1, 1, 0.8f}, 1);
    big.texture = leaves.texture;
    list.world.push_back(big);
    list.world.push_back(quad({-0.2f, -0.1f}, {0.6f, 0.3f}, {0.9f, 0.5f, 0.1f, 0.7f}, 2));
    auto draw = [&](SDL_Surface* into, bool cut) {
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(into);
        if (!cut) setenv("CANOPY_CUT_HIDDEN", "0", 1);
        RenderStats stats;
        {
            SdlRenderBackend backend(renderer);
            backend.drawFrame(list, {400, 300});  // reads the pictures: where they show is known next time
            backend.windowExposed();
            backend.drawFrame(list, {400, 300});
            stats = backend.stats();
        }
        unsetenv("CANOPY_CUT_HIDDEN");
        SDL_DestroyRenderer(renderer);
        return stats;
    };
    SDL_Surface* parts = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_GT(draw(parts, true).pictureParts, 0);
    EXPECT_EQ(draw(whole, false).pictureParts, 0);
    EXPECT_EQ(differingPixels(parts, whole), 0);
    SDL_FreeSurface(parts);
    SDL_FreeSurface(whole);
}

// A stage's sky fills its picture to every edge, so it rasterises opaque at any size, however
// the size divides: it is then drawn without blending, and what lies under it is left out.
TEST_F(SdlRenderBackendTest, EveryStageSkyRasterisesOpaqueAtAnySize) {
    DataPaths::setAssetsDir(CANOPY_SOURCE_ASSETS);
    SpriteLibrary::clear();
    int skies = 0;
    for (int i = 0; i < 8; ++i) {
        const std::string name = "Sprites/Backgrounds/bg" + std::to_string(i) + "_sky";
        if (!fs::exists(DataPaths::assetsDir() / "Resources" / (name + ".svg"))) continue;
        skies++;
        // Sizes whose edges cut through texels: the picture is 16:9, these are not.
        for (Vec2 need : {Vec2{1811, 1019}, Vec2{641, 367}, Vec2{97, 53}}) {
            SdlPictures pictures(renderer_);
            const Sprite sky = SpriteLibrary::get(name);
            ASSERT_TRUE(sky) << name;
            SdlPictures::Raster r = pictures.choose(sky.texture, need);
            ASSERT_TRUE(r.identity) << name;
            EXPECT_TRUE(r.opaque) << name << " at " << need.x << "x" << need.y;
        }
    }
    EXPECT_GE(skies, 5);
}

// The rasteriser's version is taken from the cache folder, so a start whose rasters are all
// there loads no SDL2_image; once the library is loaded and tells another version, the rasters
// made by the old one are dropped and the folder records the new one.
TEST_F(SdlRenderBackendTest, RastersOfAnotherRasteriserAreDroppedWhenTheLibraryTellsItsVersion) {
    const fs::path folder = fs::temp_directory_path() / ("canopy_rasteriser_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    RasterCache cache(folder);
    {
        SdlPictures fresh(renderer_);
        fresh.setCacheFolder(folder);
        const std::string version = fresh.rasteriser();  // none written yet: asks the library
        EXPECT_NE(version, "none");
        EXPECT_EQ(cache.rasteriser(), version);
    }
    cache.setRasteriser("0.0.1");
    SDL_Surface* old = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    cache.store("Sprites/old", 1, 4, 4, old, false);
    SDL_FreeSurface(old);
    ASSERT_TRUE(cache.probe("Sprites/old", 1, 4, 4));

    SdlPictures pictures(renderer_);
    pictures.setCacheFolder(folder);
    EXPECT_EQ(pictures.rasteriser(), "0.0.1");
    const Sprite speck = SpriteLibrary::get("Sprites/speck");
    ASSERT_TRUE(pictures.choose(speck.texture, {40, 40}).identity);  // not in the cache: rasterised
    EXPECT_NE(cache.rasteriser(), "0.0.1");
    EXPECT_FALSE(cache.probe("Sprites/old", 1, 4, 4));
    fs::remove_all(folder);
}

TEST(SdlRenderBackendSizing, TexelsNeededFollowTheScreenSize) {
    // A 100x40 pixel quad showing the whole texture, and the same quad rotated by 90 degrees.
    std::vector<Vec2> uv = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    std::vector<int> idx = {0, 1, 2, 0, 2, 3};
    Vec2 straight = SdlRenderBackend::texelsNeeded({{0, 40}, {100, 40}, {100, 0}, {0, 0}}, uv, idx);
    EXPECT_NEAR(straight.x, 100, 1e-3f);
    EXPECT_NEAR(straight.y, 40, 1e-3f);
    Vec2 turned = SdlRenderBackend::texelsNeeded({{0, 0}, {0, 100}, {40, 100}, {40, 0}}, uv, idx);
    EXPECT_NEAR(turned.x, 100, 1e-3f);
    EXPECT_NEAR(turned.y, 40, 1e-3f);
    // A strip repeating four times needs one tile's worth of pixels.
    std::vector<Vec2> tiled = {{0, 1}, {4, 1}, {4, 0}, {0, 0}};
    Vec2 tile = SdlRenderBackend::texelsNeeded({{0, 40}, {100, 40}, {100, 0}, {0, 0}}, tiled, idx);
    EXPECT_NEAR(tile.x, 25, 1e-3f);
}

TEST(SdlRenderBackendSizing, RasterisesAgainOnlyForAClearlyLargerSize) {
    struct Case {
        Vec2 have, need;
        bool again;
    };
    const Case cases[] = {
        {{100, 50}, {100, 50}, false}, {{100, 50}, {50, 25}, false}, {{100, 50}, {110, 55}, false},
        {{100, 50}, {200, 50}, true},  {{100, 50}, {100, 80}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SdlPictures::wantsLargerRaster(c.have, c.need), c.again)
            << c.have.x << "x" << c.have.y << " -> " << c.need.x << "x" << c.need.y;
}

}  // namespace
