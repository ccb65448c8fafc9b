// Runs the real binary: the Sandbox scene in a window under Xvfb (screenshot), headless, and
// without any display.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "tests/TempFolder.h"

namespace fs = std::filesystem;
using canopy::testing::TempFolder;

namespace {

struct RunResult {
    int status = -1;
    std::string output;  // stdout and stderr together
};

RunResult runShell(const std::string& command) {
    RunResult r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int rc = pclose(p);
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return r;
}

bool haveXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// SDL drivers keep allocations for the life of the process; leak reports there say nothing
// about our code.
const std::string kEnv = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ";

fs::path tempFile(const std::string& stem) {
    return fs::temp_directory_path() / (stem + "_" + std::to_string(::getpid()) + ".png");
}

TEST(RenderRun, SandboxScreenshotUnderXvfbIsARealPicture) {
    if (!haveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path shot = tempFile("canopy_sandbox");
    fs::remove(shot);
    RunResult r = runShell(kEnv + "xvfb-run -a -s '-screen 0 1280x720x24' " + CANOPY_BINARY +
                           " --scene Sandbox --screenshot " + shot.string() + " --after 1");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_TRUE(fs::exists(shot)) << r.output;

    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->w, 1280);
    EXPECT_EQ(img->h, 720);
    std::set<Uint32> colours;
    double sum = 0, sumSq = 0;
    long n = 0;
    for (int y = 0; y < img->h; y += 2)
        for (int x = 0; x < img->w; x += 2) {
            Uint32 p = static_cast<const Uint32*>(img->pixels)[y * (img->pitch / 4) + x] & 0xffffff;
            colours.insert(p);
            double lum = 0.3 * ((p >> 16) & 0xff) + 0.59 * ((p >> 8) & 0xff) + 0.11 * (p & 0xff);
            sum += lum;
            sumSq += lum * lum;
            n++;
        }
    SDL_FreeSurface(img);
    double mean = sum / n, variance = sumSq / n - mean * mean;
    // Gradients, art and text give thousands of colours; a blank or single-colour frame gives a
    // handful and next to no variance.
    EXPECT_GT(colours.size(), 500u);
    EXPECT_GT(variance, 200.0);
    fs::remove(shot);
}

// A script that is through before --after used to end the run with no picture and no word.
TEST(RenderRun, ARunThatEndsBeforeTheScreenshotIsDueKeepsItsLastFrame) {
    if (!haveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path shot = tempFile("canopy_short_run");
    fs::path script = fs::temp_directory_path() / ("canopy_short_run_" + std::to_string(::getpid()) + ".json");
    fs::path data = fs::temp_directory_path() / ("canopy_short_run_data_" + std::to_string(::getpid()));
    fs::remove(shot);
    fs::remove_all(data);
    {
        FILE* f = std::fopen(script.string().c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("[{\"wait\": 0.5}]", f);
        std::fclose(f);
    }
    RunResult r =
        runShell(kEnv + "xvfb-run -a -s '-screen 0 1280x720x24' " + CANOPY_BINARY + " --stage 2 --script " +
                 script.string() + " --data-dir " + data.string() + " --screenshot " + shot.string() + " --after 30");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(shot)) << r.output;
    EXPECT_NE(r.output.find("the screenshot shows its last frame"), std::string::npos) << r.output;
    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 1280);
    SDL_FreeSurface(loaded);
    fs::remove(shot);
    fs::remove(script);
    fs::remove_all(data);
}

// The map tool's panels are drawn over a still stage view: the frame under them is drawn
// and shown although the game's own picture did not change.
TEST(RenderRun, TheMapToolsPanelsShowOverAStillStage) {
    if (!haveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path shot = tempFile("canopy_map_tool");
    fs::path data = fs::temp_directory_path() / ("canopy_map_tool_data_" + std::to_string(::getpid()));
    fs::remove(shot);
    fs::remove_all(data);
    RunResult r = runShell(kEnv + "xvfb-run -a -s '-screen 0 1280x720x24' " + CANOPY_BINARY +
                           " --map-tool --data-dir " + data.string() + " --screenshot " + shot.string() + " --after 1");
    ASSERT_EQ(r.status, 0) << r.output;
    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(img, nullptr);
    // The palette on the left lies over the letterbox bar, which is black without it.
    long lit = 0;
    for (int y = 60; y < 660; y += 4)
        for (int x = 0; x < 200; x += 4)
            if ((static_cast<const Uint32*>(img->pixels)[y * (img->pitch / 4) + x] & 0xffffff) != 0) lit++;
    EXPECT_GT(lit, 5000) << "the palette is missing";
    SDL_FreeSurface(img);
    fs::remove(shot);
    fs::remove_all(data);
}

// On a software GL the still picture under a frame is put on the window by framebuffer blit;
// the pixels are those of drawing it as a quad. The blit's picture is kept in the window's
// channel order, and Mesa rounds some filtered sprites blended into it one step apart from the
// same sprites blended into the quad's picture: a few pixels may be a step or two off in a channel.
// A blit upside down, shifted or from the wrong picture is off by far more, almost everywhere.
TEST(RenderRun, TheStillPictureByBlitLooksAsItDoesDrawnAsAQuad) {
    if (!haveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
    auto shoot = [](const std::string& env, const std::string& tag, std::string& output) -> SDL_Surface* {
        fs::path shot = tempFile("canopy_blit_" + tag);
        fs::path data = fs::temp_directory_path() / ("canopy_blit_data_" + tag + std::to_string(::getpid()));
        fs::remove(shot);
        fs::remove_all(data);
        // Stage 29 at frame 150: a still background, a breathing moon, blocks breaking apart.
        RunResult r = runShell(kEnv + env + " xvfb-run -a -s '-screen 0 1280x720x24' " + CANOPY_BINARY +
                               " --stage 29 --seed 1 --script " + CANOPY_SOLUTIONS + "/map0029.json --frames 150" +
                               " --data-dir " + data.string() + " --screenshot " + shot.string() + " --after 100");
        output = r.output;
        EXPECT_EQ(r.status, 0) << r.output;
        SDL_Surface* loaded = IMG_Load(shot.string().c_str());
        SDL_Surface* img = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (loaded) SDL_FreeSurface(loaded);
        fs::remove(shot);
        fs::remove_all(data);
        return img;
    };
    std::string blitOutput, quadOutput;
    SDL_Surface* blit = shoot("", "on", blitOutput);
    SDL_Surface* quad = shoot("CANOPY_GL_BLIT=0", "off", quadOutput);
    ASSERT_TRUE(blit && quad) << blitOutput << quadOutput;
    EXPECT_EQ(quadOutput.find("framebuffer blit"), std::string::npos) << quadOutput;
    const bool blitted = blitOutput.find("copied by framebuffer blit") != std::string::npos;
    long differ = 0;
    int most = 0;
    for (int y = 0; y < std::min(blit->h, quad->h); ++y)
        for (int x = 0; x < std::min(blit->w, quad->w); ++x) {
            const Uint32 a = static_cast<const Uint32*>(blit->pixels)[y * (blit->pitch / 4) + x];
            const Uint32 b = static_cast<const Uint32*>(quad->pixels)[y * (quad->pitch / 4) + x];
            if ((a & 0xffffff) == (b & 0xffffff)) continue;
            differ++;
            for (int shift : {0, 8, 16})
                most = std::max(
                    most, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
        }
    EXPECT_EQ(blit->w, quad->w);
    EXPECT_EQ(blit->h, quad->h);
    EXPECT_LE(most, 2) << differ << " pixels differ";
    EXPECT_LT(differ, blit->w * blit->h / 1000);
    SDL_FreeSurface(blit);
    SDL_FreeSurface(quad);
    if (!blitted) GTEST_SKIP() << "no software GL here: the blit stays off\n" << blitOutput;
}

// Each run keeps to a data folder of its own: a game the developer has open holds the default one.
TEST(RenderRun, HeadlessSandboxRunsItsFramesAndExits) {
    const TempFolder data("canopy-sandbox-");
    RunResult r = runShell(kEnv + std::string(CANOPY_BINARY) + " --headless --scene Sandbox --frames 120 --data-dir " +
                           data.path().string());
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(RenderRun, WindowedRunWithoutADisplaySaysSoAndFails) {
    const TempFolder data("canopy-no-display-");
    RunResult r = runShell(kEnv + "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " + CANOPY_BINARY +
                           " --scene Sandbox --frames 5 --data-dir " + data.path().string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("cannot open a window"), std::string::npos) << r.output;
    // One clear line, not a cascade.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

}  // namespace
