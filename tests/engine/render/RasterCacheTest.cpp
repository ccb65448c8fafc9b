/*
 * Runs RasterCache against a real folder under the system's temporary directory. A picture is
 * stored under its name, a hash of its source and the size asked for; probe then tells what is
 * known of it without its pixels, and load returns a surface that the test frees, or null on a
 * miss. Later tests damage the files or put a pipe, a folder or a link where an entry would be,
 * and check what counts as a miss, what gets replaced and what must be left alone.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/AtomicFile.h"
#include "engine/core/DataPaths.h"
#include "engine/render/RasterCache.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class RasterCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time apart. The folder is cleared
        // but not created, so a first load meets a missing folder and a first store has to make
        // it.
        dir_ = fs::temp_directory_path() / ("canopy_raster_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // A w x h picture whose every pixel tells its place; half transparent unless `opaque`.
    static SDL_Surface* picture(int w, int h, bool opaque) {
        // The caller owns the surface and must free it. Coordinates are cut to a byte for the
        // colour, so pixels are unique just up to 256 a side. The pitch is in bytes, hence the
        // division by 4 to index 32-bit pixels.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                    SDL_MapRGBA(s->format, static_cast<Uint8>(x), static_cast<Uint8>(y), 7, opaque ? 255 : 128);
        return s;
    }
    // Reads through the surface's own format, so two surfaces with different channel orders can be
    // compared. The result is 0xAARRGGBB: pixel (17, 11) of an opaque picture gives 0xff110b07.
    static Uint32 pixel(SDL_Surface* s, int x, int y) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b, &a);
        return static_cast<Uint32>(a) << 24 | r << 16 | g << 8 | b;
    }
    fs::path dir_;
};

TEST_F(RasterCacheTest, KeepsPixelsBySourceAndSize) {
    RasterCache cache(dir_);
    const std::uint64_t source = RasterCache::hashOf("<svg>one</svg>");
    EXPECT_EQ(cache.load("Sprites/a", source, 30, 20).pixels, nullptr);  // nothing yet
    SDL_Surface* p = picture(30, 20, true);
    cache.store("Sprites/a", source, p->w, p->h, p, true, 0x8421);
    ASSERT_TRUE(cache.probe("Sprites/a", source, 30, 20));
    EXPECT_EQ(cache.probe("Sprites/a", source, 30, 20)->shownCells, 0x8421u);  // known before the pixels are read
    RasterCache::Entry hit = cache.load("Sprites/a", source, 30, 20);
    ASSERT_NE(hit.pixels, nullptr);
    EXPECT_TRUE(hit.opaque);
    EXPECT_EQ(hit.pixels->format->format, static_cast<Uint32>(RasterCache::kFormat));
    // The ends of the first row and the start of the last would show swapped dimensions or a wrong
    // row length, which the first pixel alone would not.
    for (auto [x, y] : {std::pair{0, 0}, {29, 0}, {0, 19}, {17, 11}})
        EXPECT_EQ(pixel(hit.pixels, x, y), pixel(p, x, y));
    SDL_FreeSurface(hit.pixels);
    // Another size or another picture is a miss.
    EXPECT_EQ(cache.load("Sprites/a", source, 31, 20).pixels, nullptr);
    EXPECT_EQ(cache.load("Sprites/b", source, 30, 20).pixels, nullptr);
    SDL_FreeSurface(p);
}

// The rasteriser may answer a pixel off the size asked for (it keeps the picture's aspect):
// the entry is found by the size asked for and holds the size answered.
TEST_F(RasterCacheTest, AnEntryIsFoundByTheSizeAskedFor) {
    RasterCache cache(dir_);
    const std::uint64_t source = RasterCache::hashOf("<svg/>");
    SDL_Surface* p = picture(10, 9, false);
    // Asked for as 10x10 but holding 10x9: the size passed in is the key, while the surface
    // supplies the size that probe reports. Looking it up as 10x9 must miss.
    cache.store("Sprites/a", source, 10, 10, p, false);
    auto stored = cache.probe("Sprites/a", source, 10, 10);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->w, 10);
    EXPECT_EQ(stored->h, 9);
    EXPECT_FALSE(cache.probe("Sprites/a", source, 10, 9));
    RasterCache::Entry hit = cache.load("Sprites/a", source, 10, 10);
    ASSERT_NE(hit.pixels, nullptr);
    EXPECT_EQ(hit.pixels->h, 9);
    SDL_FreeSurface(hit.pixels);
    SDL_FreeSurface(p);
}

TEST_F(RasterCacheTest, AnEditedSourceMissesAndItsStaleEntriesGo) {
    RasterCache cache(dir_);
    const std::uint64_t before = RasterCache::hashOf("<svg>one</svg>"), after = RasterCache::hashOf("<svg>two</svg>");
    SDL_Surface* p = picture(8, 8, false);
    cache.store("Sprites/a", before, p->w, p->h, p, false);
    cache.store("Sprites/ab", before, p->w, p->h, p, false);  // a longer name is another picture
    EXPECT_EQ(cache.load("Sprites/a", after, 8, 8).pixels, nullptr);
    cache.store("Sprites/a", after, p->w, p->h, p, false);
    // Looks at the disk, because a lookup with the new hash would not reveal that the old file was
    // still lying there.
    EXPECT_FALSE(fs::exists(cache.fileFor("Sprites/a", before, 8, 8)));
    EXPECT_TRUE(fs::exists(cache.fileFor("Sprites/a", after, 8, 8)));
    EXPECT_TRUE(fs::exists(cache.fileFor("Sprites/ab", before, 8, 8)));
    RasterCache::Entry hit = cache.load("Sprites/a", after, 8, 8);
    ASSERT_NE(hit.pixels, nullptr);
    EXPECT_FALSE(hit.opaque);
    SDL_FreeSurface(hit.pixels);
    SDL_FreeSurface(p);
}

TEST_F(RasterCacheTest, ATornOrForeignFileIsAMiss) {
    RasterCache cache(dir_);
    const std::uint64_t source = RasterCache::hashOf("x");
    SDL_Surface* p = picture(16, 4, true);
    cache.store("Sprites/a", source, p->w, p->h, p, true);
    fs::path file = cache.fileFor("Sprites/a", source, 16, 4);
    const auto size = fs::file_size(file);
    fs::resize_file(file, size - 1);  // torn
    EXPECT_EQ(cache.load("Sprites/a", source, 16, 4).pixels, nullptr);
    // The file was one byte short, so this adds six zero bytes; data past the expected end must be
    // refused as well as data missing.
    fs::resize_file(file, size + 5);  // grown
    EXPECT_EQ(cache.load("Sprites/a", source, 16, 4).pixels, nullptr);
    // Exactly the original length, so a check of the size alone would accept it; the contents have
    // to give it away.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(size, 'x');  // not ours
    EXPECT_EQ(cache.load("Sprites/a", source, 16, 4).pixels, nullptr);
    // An entry of the earlier layout held ARGB words: read as bytes it would swap red and blue.
    cache.store("Sprites/a", source, p->w, p->h, p, true);
    {
        // Opening for both reading and writing keeps the existing bytes, so just the fourth one
        // changes and the length stays right. The inner scope closes the stream, which flushes the
        // change before probe reads the file.
        std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(3);
        f.put('2');
    }
    EXPECT_FALSE(cache.probe("Sprites/a", source, 16, 4));
    EXPECT_EQ(cache.load("Sprites/a", source, 16, 4).pixels, nullptr);
    cache.store("Sprites/a", source, p->w, p->h, p, true);  // stored again over it
    RasterCache::Entry hit = cache.load("Sprites/a", source, 16, 4);
    EXPECT_NE(hit.pixels, nullptr);
    SDL_FreeSurface(hit.pixels);
    SDL_FreeSurface(p);
}

// Opening a pipe for reading normally blocks until something opens it for writing, and nothing
// here does. A load that opened it that way would hang the test rather than fail an expectation.
TEST_F(RasterCacheTest, APipeInPlaceOfAnEntryIsAMissAndDoesNotWait) {
    RasterCache cache(dir_);
    const std::uint64_t source = RasterCache::hashOf("x");
    // Nothing has been stored yet, and mkfifo does not create missing folders.
    fs::create_directories(dir_);
    const fs::path file = cache.fileFor("Sprites/a", source, 8, 8);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(cache.load("Sprites/a", source, 8, 8).pixels, nullptr);
    SDL_Surface* p = picture(8, 8, true);
    cache.store("Sprites/a", source, 8, 8, p, true);  // a real entry takes its place
    RasterCache::Entry hit = cache.load("Sprites/a", source, 8, 8);
    EXPECT_NE(hit.pixels, nullptr);
    SDL_FreeSurface(hit.pixels);
    SDL_FreeSurface(p);
}

TEST_F(RasterCacheTest, CleanUpDeletesOnlyItsOwnEntriesAndNeverThroughALink) {
    // The cache in a data folder whose Pictures folder is a link to the player's own pictures.
    DataPaths::setDataDir(dir_ / "data");
    const fs::path theirs = dir_ / "theirs";
    fs::create_directories(theirs);
    fs::create_directories(dir_ / "data" / "Cache");
    fs::create_symlink(theirs, dir_ / "data" / "Cache" / "Pictures");
    RasterCache linked(dir_ / "data" / "Cache" / "Pictures");
    const std::uint64_t old = RasterCache::hashOf("old"), now = RasterCache::hashOf("new");
    // Both files go into the linked-to folder. The first bears the very name a stale entry of this
    // picture would have, so its name alone would mark it for deletion.
    for (const fs::path& f : {linked.fileFor("Sprites/a", old, 8, 8), theirs / "holiday.px"})
        std::ofstream(theirs / f.filename()) << "mine";
    SDL_Surface* p = picture(8, 8, true);
    linked.store("Sprites/a", now, 8, 8, p, true);
    linked.clear();
    EXPECT_EQ(std::distance(fs::directory_iterator(theirs), fs::directory_iterator()), 2) << "nothing went";

    // In a folder of its own: its stale entry goes; a folder, a link and a leftover do not.
    RasterCache cache(dir_ / "data" / "Cache" / "Own");
    cache.store("Sprites/a", old, 8, 8, p, true);
    // This folder and the link below carry names of the same picture with other hashes, so they
    // look as stale as the entry stored above; what sets them apart is that they are not regular
    // files. The next store, with the new hash, is what triggers the clean-up.
    fs::create_directories(cache.fileFor("Sprites/a", RasterCache::hashOf("folder"), 8, 8));
    fs::create_symlink(theirs / "holiday.px", cache.fileFor("Sprites/a", RasterCache::hashOf("link"), 8, 8));
    cache.store("Sprites/a", now, 8, 8, p, true);
    EXPECT_FALSE(fs::exists(cache.fileFor("Sprites/a", old, 8, 8)));
    EXPECT_TRUE(fs::is_directory(cache.fileFor("Sprites/a", RasterCache::hashOf("folder"), 8, 8)));
    // is_symlink examines the link itself rather than its target, so this fails if the link was
    // removed or replaced by a regular file.
    EXPECT_TRUE(fs::is_symlink(cache.fileFor("Sprites/a", RasterCache::hashOf("link"), 8, 8)));
    // The first letter of "mine": had the target been deleted or emptied through the link, get()
    // would return end-of-file instead.
    EXPECT_EQ(std::ifstream(theirs / "holiday.px").get(), 'm');
    SDL_FreeSurface(p);
}

}  // namespace
