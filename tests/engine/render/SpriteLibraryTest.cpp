/*
 * Checks how a picture's natural size in pixels is worked out from its SVG root element or PNG
 * header, and how sprites looked up by name carry that size. The lookup tests go through a fixture
 * that points the process-wide assets folder at test pictures and empties the sprite library
 * around each test. The size tests call the parser directly, on text or on files they write to the
 * temp folder, so they need no assets folder. A picture without a usable size is expected to give
 * an empty result, not a default.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/DataPaths.h"
#include "engine/render/PictureInfo.h"
#include "engine/render/Sprite.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The library and the assets folder are static state shared by the whole process, so each test
// must start clean and put the folder back.
class SpriteLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = DataPaths::assetsDir();
        DataPaths::setAssetsDir(fs::path(CANOPY_TEST_FIXTURES) / "render");
        // Cleared after the folder switch, so no sprite looked up under the previous folder can
        // answer for a fixture name.
        SpriteLibrary::clear();
    }
    // Runs even when an ASSERT ends the test body early, so the fixture folder does not leak into
    // later tests.
    void TearDown() override {
        SpriteLibrary::clear();
        DataPaths::setAssetsDir(saved_);
    }
    fs::path saved_;
};

struct SizeCase {
    const char* name;
    float w, h;
};

TEST_F(SpriteLibraryTest, NaturalSizeOfSvgFixtures) {
    // In the units case, 72pt is 72 / 72 * 96 = 96 pixels, the same as 1in.
    const SizeCase cases[] = {
        {"Sprites/sized", 200, 50},    // width/height attributes win over the viewBox
        {"Sprites/boxonly", 64, 32},   // only a viewBox (comma separated)
        {"Sprites/units", 96, 96},     // 72pt and 1in at 96 dpi, on several lines
        {"Sprites/halfside", 30, 60},  // one side given: the viewBox sets the aspect
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite s = SpriteLibrary::get(c.name);
        ASSERT_TRUE(s);
        EXPECT_FLOAT_EQ(s.pixelSize.x, c.w);
        EXPECT_FLOAT_EQ(s.pixelSize.y, c.h);
        // The texture id leads back to the name it was asked for by.
        EXPECT_EQ(SpriteLibrary::nameOf(s.texture), c.name);
        EXPECT_FLOAT_EQ(s.worldSize().x, c.w / s.pixelsPerUnit);
    }
}

TEST_F(SpriteLibraryTest, MissingOrUnsizedPicturesGiveAnEmptySprite) {
    // A name climbing out with ".." must fail just like a missing file, and so must a picture that
    // exists but states no size.
    for (const char* name : {"Sprites/nothing_here", "Sprites/nosize", "../render/Resources/Sprites/sized", ""}) {
        SCOPED_TRACE(name);
        Sprite s = SpriteLibrary::get(name);
        EXPECT_FALSE(s);
        EXPECT_EQ(s.texture, 0u);
        EXPECT_FALSE(SpriteLibrary::exists(name));
    }
    // Texture 0 is the empty sprite's id, and 12345 stands for an id never handed out: both
    // lookups must return quietly.
    EXPECT_EQ(SpriteLibrary::nameOf(0), "");
    EXPECT_EQ(SpriteLibrary::nameOf(12345), "");
}

TEST_F(SpriteLibraryTest, SameNameSameTextureDifferentNamesDiffer) {
    Sprite a = SpriteLibrary::get("Sprites/sized");
    Sprite b = SpriteLibrary::get("Sprites/sized");
    Sprite c = SpriteLibrary::get("Sprites/boxonly");
    EXPECT_EQ(a, b);
    EXPECT_NE(a.texture, c.texture);
}

TEST_F(SpriteLibraryTest, PngSizeComesFromItsHeader) {
    fs::path dir = fs::temp_directory_path() / ("canopy_png_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The sides differ, so swapping width and height would show.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 21, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(IMG_SavePNG(s, (dir / "odd.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    auto size = PictureInfo::naturalSize(dir / "odd.png");
    ASSERT_TRUE(size);
    EXPECT_EQ(size->x, 37);
    EXPECT_EQ(size->y, 21);
    // Not a PNG despite the name.
    fs::path fake = dir / "fake.png";
    { std::ofstream(fake) << "definitely not a picture"; }
    // The temporary stream closes at the end of its own statement, so the text is on disk before
    // this read.
    EXPECT_FALSE(PictureInfo::naturalSize(fake));
    fs::remove_all(dir);
}

// The file's head is read in growing pieces: a root element found after a long preamble, or
// whose tag runs across a piece's end, still gives its size; one past 64 KiB does not.
TEST(PictureInfoTest, SvgFileRootFoundAcrossReads) {
    struct Case {
        std::size_t preamble;
        bool found;
    };
    // The root tag starts 8 bytes after the preamble's length: 40000 puts it at byte 40008, within
    // 64 KiB (65536), while 70000 puts it at 70008, beyond it.
    const Case cases[] = {{0, true}, {4000, true}, {4090, true}, {10000, true}, {40000, true}, {70000, false}};
    fs::path file = fs::temp_directory_path() / ("canopy_svg_head_" + std::to_string(::getpid()) + ".svg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preamble);
        {
            // The inner scope closes the file, flushing it before naturalSize opens it.
            std::ofstream out(file, std::ios::binary);
            // There is no viewBox to fall back on, so both attributes must be read; the padding
            // spaces keep them apart, and a read ending between them would see only the width.
            out << "<!--" << std::string(c.preamble, '-')
                << "-->\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"31\"" << std::string(20, ' ')
                << " height=\"17\"><rect width=\"1\" height=\"1\"/></svg>";
        }
        auto size = PictureInfo::naturalSize(file);
        ASSERT_EQ(size.has_value(), c.found);
        if (size) {
            EXPECT_FLOAT_EQ(size->x, 31);
            EXPECT_FLOAT_EQ(size->y, 17);
        }
    }
    fs::remove(file);
}

TEST(PictureInfoTest, SvgRootElementParsing) {
    struct Case {
        const char* text;
        bool found;
        float w, h;
    };
    // Percentages give no pixel size, so the viewBox decides: 5 by 6. A lone width without a
    // viewBox leaves the height unknown, and a negative viewBox side is refused.
    const Case cases[] = {
        {R"(<svg width="10" height="20">)", true, 10, 20},
        {R"(<svg stroke-width="3" viewBox="0 0 8 4">)", true, 8, 4},  // stroke-width is not width
        {R"(<svg width="50%" height="50%" viewBox="0 0 5 6">)", true, 5, 6},
        {R"(<svg width="10">)", false, 0, 0},
        {R"(<svg viewBox="0 0 -5 3">)", false, 0, 0},
        {R"(<html><body/></html>)", false, 0, 0},
        {R"(<svg width="12" height="8")", false, 0, 0},  // never closed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto size = PictureInfo::svgSize(c.text);
        ASSERT_EQ(size.has_value(), c.found);
        if (size) {
            EXPECT_FLOAT_EQ(size->x, c.w);
            EXPECT_FLOAT_EQ(size->y, c.h);
        }
    }
}

}  // namespace
