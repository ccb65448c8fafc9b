/*
 * Runs the game's binary with various arguments and checks its exit code, its error output and the
 * JSON report it prints. The tests share a fixture that gives each one a folder of its own, used
 * both for the stage and script files it writes and for the game's data directory. Scripts and
 * stages are written first, their paths are passed as arguments, and headless() puts the common
 * flags in front.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RunBinary.h"
#include "tests/TempFolder.h"

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = makeTestFolder("canopy-cli-"); }
    void TearDown() override { fs::remove_all(dir_); }
    std::string write(const std::string& name, const std::string& text) {
        auto p = dir_ / name;
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the game is started.
        std::ofstream(p) << text;
        return p.string();
    }
    // Keeps the game's data inside the test's folder, so one test's saved state does not reach
    // another.
    std::vector<std::string> headless(std::vector<std::string> extra) {
        std::vector<std::string> a{"--headless", "--data-dir", (dir_ / "data").string()};
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
    fs::path dir_;
};

TEST_F(CommandLineTest, HelpAndEmptyHeadlessRunExitCleanly) {
    auto help = runGame({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // The list mixes flags with words of the script format, such as "tool" and stageButton, which
    // the help must explain too.
    for (const char* flag :
         {"--stage",    "--mode",     "--stage-file", "--data-dir",   "--headless",  "--script", "--until",
          "--timeout",  "--report",   "--seed",       "--screenshot", "--frames",    "--assets", "--stats",
          "--map-tool", "--tool-out", "\"tool\"",     "--today",      "stageButton", "--wind"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
    auto run = runGame(headless({"--frames", "10"}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST_F(CommandLineTest, BadInputExitsWithTwoAndOneLineNamingTheProblem) {
    std::string badStage = write("broken.json", "[{\"objectTag\":\"WoodObject\"}]");
    std::string badScript = write("script.json", "[{\"jump\": 3}]");
    std::string badTool = write("tool.json", "[{\"tool\": \"publish\"}]");
    // An empty array is a valid stage, so in the case that uses it the value of --until is the one
    // thing wrong.
    std::string goodStage = write("good.json", "[]");
    // Each case pairs arguments with a piece of the message they must produce. Some values miss by
    // little: 2025 is not a leap year, so 2025-02-29 does not exist; 2025-3-01 has a one-digit
    // month; 120 is past the 90 degree limit and -5 is below the lowest power.
    struct Case {
        std::vector<std::string> args;
        std::string expect;
    } cases[] = {
        {{"--stage", "0"}, "--stage"},
        {{"--mode", "easy"}, "--mode"},
        {{"--bogus"}, "unknown argument"},
        {{"--stage-file", badStage}, "broken.json: record 1 has no \"objectType\""},
        {{"--stage", "1", "--script", badScript}, "script.json: step 1: unknown action \"jump\""},
        {{"--stage-file", goodStage, "--until", "later"}, "--until"},
        {{"--stage", "9999"}, "no stage file"},
        {{"--map-tool", "--script", badTool}, "tool.json: step 1: \"tool\" must be"},
        {{"--map-tool", "--stage", "100000"}, "--stage"},
        {{"--today", "2025-02-29"}, "--today"},
        {{"--today", "2025-3-01"}, "--today"},
        {{"--size", "wide"}, "--size needs WIDTHxHEIGHT"},
        {{"--replay", ""}, "--replay needs a replay file or a replay code"},
        {{"--wind", "45"}, "--wind needs ANGLE,POWER, for example -45,100, not \"45\""},
        {{"--wind", "45,strong"}, "--wind needs ANGLE,POWER"},
        {{"--wind", "120,50"}, "--wind needs an angle from -90 to 90 and a power from 0 to 100"},
        {{"--wind", "30,-5"}, "--wind needs an angle from -90 to 90"},
        {{"--size", "10x10"}, "--size needs at least 64 pixels each way, not 10x10"},
        {{"--stage", "1", "--script", write("stage0.json", "[{\"stageButton\": 0}]")}, "\"stageButton\" needs"},
    };
    for (const Case& c : cases) {
        auto r = runGame(headless(c.args));
        // The expected text is printed on failure because all cases share these lines, and it
        // tells which one failed.
        EXPECT_EQ(r.exitCode, 2) << c.expect << "\n" << r.err;
        EXPECT_NE(r.err.find(c.expect), std::string::npos) << r.err;
        // One newline in the whole error output means one line, so an extra warning fails the case
        // as well.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(CommandLineTest, EmptyStageFileReportsTargetsNull) {
    std::string stage = write("empty.json", "[]");
    auto r = runGame(headless({"--stage-file", stage, "--report", "--timeout", "3"}));
    // An assertion, not an expectation: a failed run stops here instead of going on to parse
    // output that may not be JSON.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["state"], "START");
    EXPECT_EQ(report["targets"]["total"], 0);
    EXPECT_EQ(report["log"].back(), "Targets Null");
    // Neither a stage number nor a mode was passed, so these two are the defaults the report shows
    // for a stage file.
    EXPECT_EQ(report["stage"], 1);
    EXPECT_EQ(report["mode"], "Normal");
}

// A run that gives up says so: without the line a caller cannot tell a timeout from the goal.
TEST_F(CommandLineTest, ARunStoppedByItsTimeLimitSaysWhatItDidNotReach) {
    auto r = runGame(headless({"--stage", "2", "--until", "result", "--timeout", "2", "--report"}));
    // Running out of time still exits with 0, so the line on the error output is what tells the
    // caller.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("stopped at the time limit (--timeout 2 s of game time) before --until result"),
              std::string::npos)
        << r.err;
    EXPECT_NE(nlohmann::json::parse(r.out)["popup"], "RESULT");
    // The opposite case: the goal at 1 s comes before the limit of 2 s, so no time limit may be
    // mentioned.
    auto reached = runGame(headless({"--stage", "2", "--until", "seconds:1", "--timeout", "2"}));
    EXPECT_EQ(reached.err.find("time limit"), std::string::npos) << reached.err;
}

// The result freezes game time with the last monkey still mid-fall; a rest wait after the
// winning throw must see that nothing can move any more instead of waiting out its timeout.
TEST_F(CommandLineTest, RestWaitEndsOnceTheResultFreezesTheStage) {
    std::string script =
        write("win.json", R"([{"throw": [-1.5869, -0.6086]}, {"until": "rest", "timeout": 12}, {"until": "result"}])");
    auto r = runGame(headless({"--stage", "2", "--script", script, "--report", "--seed", "1"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("timed out"), std::string::npos) << r.err;
    auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["popup"], "RESULT") << r.out;
    // At 60 frames a second, the rest wait's full 12 s would take 720 frames by itself; a smaller
    // total shows that it ended early.
    EXPECT_LT(report["frames"].get<int>(), 12 * 60) << r.out;
}

}  // namespace
}  // namespace canopy::testing
