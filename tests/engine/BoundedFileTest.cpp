// Reading a file never takes more than its cap, never waits on a pipe and never reads a
// device, and every refusal names the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/BoundedFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(BoundedFile, ReadsSmallRegularFilesAndRefusesEverythingElseByName) {
    const fs::path dir = fs::temp_directory_path() / ("canopy-bounded-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    };
    {
        std::string error;
        EXPECT_EQ(BoundedFile::read(write("exact", std::string(64, 'x')), 64, error), std::string(64, 'x'));
        EXPECT_EQ(BoundedFile::read(write("empty", ""), 64, error), "");
    }
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_directories(dir / "folder");
    const fs::path huge = write("huge", "x");
    ASSERT_EQ(::truncate(huge.c_str(), off_t{1} << 40), 0);  // a terabyte that uses no disk

    struct Case {
        fs::path file;
        std::string problem;
    } cases[] = {
        {write("one-over", std::string(65, 'x')), "larger than 64 bytes"},
        {huge, "larger than 64 bytes"},
        {dir / "pipe", "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {dir / "folder", "is a folder"},
        {dir / "missing", "cannot be opened"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(BoundedFile::read(c.file, 64, error)) << c.file;
        EXPECT_EQ(error.rfind(c.file.string() + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
    fs::remove_all(dir);
}

TEST(BoundedFile, AFileThatClaimsNoSizeStillStopsAtTheCap) {
    // Files under /proc report a size of 0 and then produce text; the cap holds while reading.
    std::string error;
    auto text = BoundedFile::read("/proc/self/maps", 16, error);
    EXPECT_FALSE(text);
    EXPECT_NE(error.find("larger than 16 bytes"), std::string::npos) << error;
    EXPECT_TRUE(BoundedFile::read("/proc/self/maps", 1u << 24, error));
}

}  // namespace
}  // namespace engine
