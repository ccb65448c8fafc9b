// Files handed to the game from outside (command-line paths, a replaced tuning file) that are
// endless, huge, not files at all or broken are refused at once with exit code 2 and one line
// naming the file; nothing is read beyond a small cap. In the data folder, links planted where
// the game writes are never written through, and a second game on the same folder is refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RunBinary.h"
#include "tests/TempFolder.h"

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;

class HostileFiles : public ::testing::Test {
protected:
    void SetUp() override { dir_ = makeTestFolder("canopy-hostile-"); }
    void TearDown() override { fs::remove_all(dir_); }
    // Creates missing parent folders, so `name` may hold a path. The stream is a temporary that
    // closes at the end of its statement, so the text is on disk before a game starts. The
    // returned path is also what the tests look for in the messages.
    std::string write(const std::string& name, const std::string& text) {
        auto p = dir_ / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
        return p.string();
    }
    // A file that claims `bytes` of size without using the disk.
    std::string sparse(const std::string& name, off_t bytes) {
        auto p = write(name, "[");
        // Growing a file with truncate leaves a hole that reads as zeros, after the one real byte
        // "[".
        EXPECT_EQ(::truncate(p.c_str(), bytes), 0);
        return p;
    }
    std::vector<std::string> headless(std::vector<std::string> extra) {
        std::vector<std::string> a{"--headless", "--data-dir", (dir_ / "data").string()};
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
    fs::path dir_;
};

TEST_F(HostileFiles, CommandLineFilesThatAreNotSmallRegularFilesAreRefused) {
    // Opening a pipe that has no writer normally blocks, so a game that simply opened this path to
    // read it would hang here instead of exiting.
    const std::string fifo = (dir_ / "pipe.json").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = (dir_ / "folder.json").string();
    fs::create_directories(folder);
    // 200 << 20 is 209715200 bytes, 200 times the 1 MB named in the expected message.
    const std::string huge = sparse("huge.json", off_t{200} << 20);
    // An empty list, paired below with bad scripts; those cases expect the complaint to name the
    // script, not this stage.
    const std::string stage = write("stage.json", "[]");
    const std::string farIron = write(
        "far.json",
        R"([{"objectTag":"IronObject","objectType":0,"posX":"1e9","posY":"0","dir":"0","name":null,"jointName":null,)"
        R"("sizeX":"1","sizeY":"1"}])");
    std::string parts = "A";
    // One name plus 600 more joined by "|" makes the 601 hinges that the expected message counts.
    for (int i = 1; i <= 600; ++i) parts += "|A";
    const std::string hinges =
        write("hinges.json",
              R"([{"objectTag":"WoodObject","objectType":0,"posX":"0","posY":"0","dir":"0","name":"A","jointName":")" +
                  parts + R"(","sizeX":"1","sizeY":"1"}])");
    struct Case {
        std::vector<std::string> args;
        std::string expect;
    } cases[] = {
        {{"--stage-file", "/dev/zero"}, "/dev/zero: is not a regular file"},
        {{"--stage", "1", "--script", "/dev/zero"}, "/dev/zero: is not a regular file"},
        {{"--stage-file", fifo}, fifo + ": is not a regular file"},
        {{"--stage-file", stage, "--script", fifo}, fifo + ": is not a regular file"},
        {{"--stage-file", folder}, folder + ": is a folder"},
        {{"--stage-file", huge}, huge + ": larger than 1 MB"},
        {{"--stage-file", stage, "--script", huge}, huge + ": larger than 1 MB"},
        {{"--stage-file", (dir_ / "none.json").string()}, "none.json: cannot be opened"},
        {{"--stage-file", farIron}, farIron + R"(: record 1 ("IronObject"): "posX" 1e9 is outside -1000 to 1000)"},
        {{"--stage-file", hinges}, hinges + ": 601 hinges"},
    };
    for (const Case& c : cases) {
        auto r = runGame(headless(c.args));
        EXPECT_EQ(r.exitCode, 2) << c.expect << "\n" << r.err;
        EXPECT_NE(r.err.find(c.expect), std::string::npos) << r.err;
        // Exactly one newline means the refusal is a single line, with no further messages around
        // it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(HostileFiles, ABrokenTuningFileStopsTheGameSayingWhichMember) {
    const fs::path assets = dir_ / "assets";
    // The JSON is well formed and has its "scene" object, so what is tested is the report of a
    // missing member, named by its full path.
    const std::string tuning = write("assets/Resources/Data/tuning.json", R"({"scene": {"SpeedSetting": 1}})");
    auto r = runGame(headless({"--assets", assets.string(), "--frames", "5"}));
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find(tuning + ": \"scene.GravitySetting\" is missing; the game cannot start without its tuning"),
              std::string::npos)
        << r.err;

    // With the file gone but its folders still there, the message changes from a missing member to
    // a missing file.
    fs::remove(tuning);
    r = runGame(headless({"--assets", assets.string(), "--frames", "5"}));
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("tuning.json: missing; the game cannot start without its tuning"), std::string::npos) << r.err;
}

TEST_F(HostileFiles, LinksPlantedInTheDataFolderAreNeverWrittenThrough) {
    const fs::path data = dir_ / "data", outside = dir_ / "outside";
    // The only entry in `outside`; its text and the folder's entry count are compared after each
    // run.
    const std::string victim = write("outside/victim.json", "the player's own file");
    struct Case {
        const char* what;
        // Runs after the data folder has been emptied and before the game starts. The lambdas
        // capture by reference, so they use the paths declared above.
        std::function<void()> plant;
        std::string told;  // a line the game prints, "" for none
    } cases[] = {
        {"links at the temporary names",
         [&] {
             fs::create_directories(data / "Save");
             for (const char* n : {"playerInfomation.json.tmp", "playerInfomation.json.bak.tmp"})
                 fs::create_symlink(victim, data / "Save" / n);
             fs::create_directories(data / "Store");
             fs::create_symlink(victim, data / "Store" / "purchases.json.tmp");
         },
         ""},
        {"the profile a link",
         [&] {
             fs::create_directories(data / "Save");
             fs::create_symlink(victim, data / "Save" / "playerInfomation.json");
         },
         "could not be read"},  // kept aside: the link itself moves, its file stays
        {"the save folder a link", [&] { fs::create_symlink(outside, data / "Save"); },
         (data / "Save").string() + ": is a symbolic link, not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all deletes a symbolic link itself and does not follow it, so clearing the
        // previous case's links leaves `outside` and the victim in place.
        fs::remove_all(data);
        fs::create_directories(data);
        c.plant();
        auto r = runGame(headless({"--scene", "MainScene", "--frames", "20"}));
        // Planted links must not stop the game: unlike the bad command-line files, they still end
        // in exit code 0.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::ifstream in(victim);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the player's own file");
        // Counts the entries of `outside`: 1 is the victim alone, so a save written through the
        // linked folder would show up here even with the victim's text unchanged.
        EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1) << "nothing added";
        if (!c.told.empty()) {
            EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
        }
    }
}

TEST_F(HostileFiles, ASecondGameOnTheSameDataFolderIsRefused) {
    const fs::path data = dir_ / "data";
    fs::create_directories(data);
    // The first game holds the folder's lock.
    const int fd = ::open((data / "lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // LOCK_NB makes the call fail at once instead of waiting if the lock is taken. The lock lasts
    // while the descriptor stays open, so `fd` must not be closed before the first run has ended.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    auto r = runGame(headless({"--scene", "MainScene", "--frames", "5"}));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("is in use by another Canopy Sling"), std::string::npos) << r.err;
    // The refusal has to come before the game creates its save folder, not merely before it exits.
    EXPECT_FALSE(fs::exists(data / "Save")) << "it touched nothing";
    ::close(fd);
    // The lock file is still on disk but no longer locked, so its presence alone must not count as
    // a running game.
    r = runGame(headless({"--scene", "MainScene", "--frames", "5"}));
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

}  // namespace
}  // namespace canopy::testing
