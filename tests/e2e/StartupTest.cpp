// What a start loads: a headless run no picture, text, sound or database library; a window run opens
// them and keeps its rasterised pictures in the data folder for the next start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "RunBinary.h"

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;

const char* const kMediaLibraries[] = {"libSDL2_image", "libSDL2_ttf", "libSDL2_mixer"};
// Opened when the games service first keeps something; hashing coupon codes needs no library.
const char* const kServiceLibraries[] = {"libsqlite3", "libcrypto"};

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_ = fs::temp_directory_path() / ("canopy-startup-" + std::to_string(::getpid()));
        fs::remove_all(data_);
    }
    void TearDown() override { fs::remove_all(data_); }
    fs::path data_;
};

// The dynamic loader lists every library it opens (glibc's LD_DEBUG).
TEST_F(StartupTest, HeadlessRunLoadsNoPictureTextSoundOrDatabaseLibrary) {
    auto r = runGame({"--headless", "--stage", "1", "--frames", "30", "--data-dir", data_.string()}, "LD_DEBUG=files");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_NE(r.err.find("libSDL2-2.0"), std::string::npos) << "LD_DEBUG lists nothing here";
    for (const char* lib : kMediaLibraries) EXPECT_EQ(r.err.find(lib), std::string::npos) << lib << " was loaded";
    for (const char* lib : kServiceLibraries) EXPECT_EQ(r.err.find(lib), std::string::npos) << lib << " was loaded";
}

TEST_F(StartupTest, WindowRunKeepsItsPicturesForTheNextStart) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string window =
        "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24'";
    // A script makes both runs step alike, so they show the same frames.
    fs::create_directories(data_);
    const std::string script = (data_ / "still.json").string();
    std::ofstream(script) << R"([{"wait": 0.1}])";
    const std::vector<std::string> args{"--stage", "2", "--script", script, "--data-dir", data_.string()};
    auto first = runGame(args, window);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    fs::path cache = data_ / "Cache" / "Pictures";
    std::map<std::string, fs::file_time_type> kept;
    for (const auto& e : fs::directory_iterator(cache)) kept[e.path().filename().string()] = e.last_write_time();
    EXPECT_GT(kept.size(), 10u);  // the stage's pictures, the interface's
    auto second = runGame(args, window + " env LD_DEBUG=files");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // Text and sound are needed; pictures that all come from the cache need no SDL2_image.
    EXPECT_NE(second.err.find("libSDL2_ttf"), std::string::npos);
    EXPECT_NE(second.err.find("libSDL2_mixer"), std::string::npos);
    EXPECT_EQ(second.err.find("libSDL2_image"), std::string::npos) << "SDL2_image was loaded";
    // The second start read them back: not one picture rasterised and written again.
    for (const auto& e : fs::directory_iterator(cache)) {
        auto it = kept.find(e.path().filename().string());
        ASSERT_NE(it, kept.end()) << e.path() << " is new";
        EXPECT_EQ(it->second, e.last_write_time()) << e.path() << " was written again";
    }
}

}  // namespace
}  // namespace canopy::testing
