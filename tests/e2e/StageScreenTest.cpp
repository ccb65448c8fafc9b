// Plays stages end to end through the stage interface, headless, and reads the run report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RunBinary.h"

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Two throws that drop short of stage 2's tower: the turn fails with the target standing.
const char* kMissTwice = R"([{"throw": [-0.6, 0.3]}, {"until": "rest"}, {"throw": [-0.6, 0.3]}, {"until": "rest"}])";

// Each test gets a scratch folder that holds both its script and the game's data, so the profile
// starts fresh every time. Step arrays, stored or written inline, pass through script() into one
// file; play() hands that file to run(), checks the exit code and parses the report the test then
// reads.
class StageScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name and the process id both go into the folder name, so tests running at the
        // same time in separate processes don't delete each other's files.
        dir_ = fs::temp_directory_path() /
               ("canopy-screen-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Reads the stored steps that clear a stage: 2 gives map0002.json, whose 12 characters and
    // terminator fit the 16-byte buffer. A file that cannot be opened makes the parse throw, which
    // fails the test.
    static json solution(int stage) {
        char name[16];
        std::snprintf(name, sizeof name, "map%04d.json", stage);
        std::ifstream in(fs::path(CANOPY_SOLUTIONS) / name);
        return json::parse(in);
    }
    // Writes the steps of the given JSON arrays, one after another, as the script.
    std::string script(std::initializer_list<json> parts) {
        // Flattens one level only: arrays of 2, 5 and 1 steps become one array of 8, in the order
        // given. Every call writes the same script.json, so a later script in the same test
        // replaces the earlier one.
        json steps = json::array();
        for (const json& p : parts)
            for (const json& s : p) steps.push_back(s);
        auto p = dir_ / "script.json";
        // The temporary stream closes at the end of this statement, so the whole script is on disk
        // before the game opens it.
        std::ofstream(p) << steps.dump();
        return p.string();
    }
    // Returns the raw result without judging the exit code, for tests that expect a failure. The
    // seed is fixed so that a stored solution plays out alike each time.
    RunResult run(int stage, const std::string& scriptFile, std::vector<std::string> extra = {}) {
        std::vector<std::string> a{
            "--headless",          "--report", "--seed",  "1", "--data-dir", (dir_ / "data").string(), "--stage",
            std::to_string(stage), "--script", scriptFile};
        a.insert(a.end(), extra.begin(), extra.end());
        return runGame(a);
    }
    // For runs that must succeed. A fatal gtest assertion cannot be used in a function that
    // returns a value, so a failed run is noted and yields a null report; looking up a key in that
    // gives null, and the caller's comparisons fail as well.
    json play(int stage, const std::string& scriptFile, std::vector<std::string> extra = {}) {
        auto r = run(stage, scriptFile, extra);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.exitCode == 0 ? json::parse(r.out) : json();
    }
    fs::path dir_;
};

TEST_F(StageScreenTest, ClearingStageOneAndPressingNextPlaysStageTwo) {
    auto report = play(1, script({solution(1), json::parse(R"([{"until": "popup:RESULT"},
        {"button": ["ResultPopUP", 3]}, {"until": "state:PLAY"}])")}));
    EXPECT_EQ(report["scene"], "StageScene");
    EXPECT_EQ(report["stage"], 2);
    EXPECT_EQ(report["popups"], json::parse(R"(["TUTORIAL", "CLEAR", "RESULT"])")) << report.dump();
    // One stage further than the 1 that a profile holds when nothing was opened, as the
    // out-of-turn test below shows.
    EXPECT_EQ(report["profile"]["challenge"]["Normal"], 2);
    // The new stage's HUD, read from its digit pictures.
    EXPECT_EQ(report["hud"]["stage"], 2);
    EXPECT_EQ(report["hud"]["score"], 0);
    // The pair is collected, then total: none of stage 2's one target yet. The same stage reads
    // [1, 1] once cleared.
    EXPECT_EQ(report["hud"]["targets"], json::parse("[0, 1]"));
    EXPECT_EQ(report["hud"]["items"], json::parse("[2, 2, 2]"));
    EXPECT_EQ(report["stars"], 0) << "stage 2 is not cleared";
}

TEST_F(StageScreenTest, FailContinueWithGoldThenClear) {
    // The misses use up the turn, and button 2 of the offer buys another monkey. The solution for
    // stage 2 then runs on the continued turn, so it has to work from a tower the two short throws
    // left untouched.
    auto report = play(2, script({json::parse(kMissTwice), json::parse(R"([{"until": "popup:GOON"},
        {"button": ["GoonPopUp", 2]}])"),
                                  solution(2), json::parse(R"([{"until": "result"}])")}));
    EXPECT_EQ(report["popups"], json::parse(R"(["FAIL", "GOON", "CLEAR", "RESULT"])")) << report.dump();
    EXPECT_EQ(report["state"], "RESULT");
    EXPECT_EQ(report["profile"]["gold"], 200 - 100) << "the first continue costs 100";
    EXPECT_EQ(report["monkeys"]["thrown"], 3) << "two misses and the continue monkey that cleared";
    EXPECT_GE(report["stars"].get<int>(), 1);
    EXPECT_EQ(report["hud"]["targets"], json::parse("[1, 1]"));
    // The HUD value is read from the digit pictures and the other from the game's own score, so
    // this catches a display that lags behind.
    EXPECT_EQ(report["hud"]["score"], report["score"]);
    EXPECT_EQ(report["profile"]["challenge"]["Normal"], 1) << "stage 2 played out of turn opens nothing";
}

TEST_F(StageScreenTest, NotEnoughGoldShowsTheNoticeKeepsTheGoldAndReturnsToTheOffer) {
    // The first continue leaves 200 - 100 = 100 gold. Two more misses bring the offer back at 200,
    // so accepting it opens ITEMFAIL instead. Closing that notice must lead back to the offer,
    // where button 3 gives up and goes on to the result.
    auto report = play(2, script({json::parse(kMissTwice), json::parse(R"([{"until": "popup:GOON"},
        {"button": ["GoonPopUp", 2]}])"),
                                  json::parse(kMissTwice), json::parse(R"([{"until": "popup:GOON"},
        {"button": ["GoonPopUp", 2]}, {"until": "popup:ITEMFAIL"}, {"waitReal": 1},
        {"button": ["ItemFailPopUp", 1]}, {"until": "popup:GOON"}, {"button": ["GoonPopUp", 3]},
        {"until": "popup:RESULT"}])")}));
    EXPECT_EQ(report["popups"], json::parse(R"(["FAIL", "GOON", "FAIL", "GOON", "ITEMFAIL", "GOON", "RESULT"])"))
        << report.dump();
    EXPECT_EQ(report["profile"]["gold"], 100) << "the second continue (200) could not be paid";
    EXPECT_EQ(report["stars"], 0) << "a given-up stage rates no stars";
    // Two misses before the paid continue and two after it; the refused one adds no throw.
    EXPECT_EQ(report["monkeys"]["thrown"], 4);
}

TEST_F(StageScreenTest, EscapeOpensAndClosesThePauseAndPlayGoesOn) {
    // Were the second Escape to close and reopen the pause menu, the retry step would run.
    auto report = play(2, script({json::parse(R"([{"until": "state:PLAY"}, {"key": "back"}, {"waitReal": 0.5},
        {"key": "back"}, {"waitReal": 0.5}, {"button": ["PausePopUp", 3], "if": "popup:PAUSE"}, {"pause": true},
        {"button": ["PausePopUp", 4]}])"),
                                  solution(2), json::parse(R"([{"until": "result"}])")}));
    // The list gets an entry each time a pop-up opens: one PAUSE from the first Escape and one
    // from the pause step. A menu reopened by the second Escape would add another PAUSE, and the
    // retry press a RETRY.
    EXPECT_EQ(report["popups"], json::parse(R"(["PAUSE", "PAUSE", "CLEAR", "RESULT"])")) << report.dump();
    EXPECT_EQ(report["state"], "RESULT");
}

TEST_F(StageScreenTest, PauseLeadsToTheConfirmationsAndBack) {
    // Both ways of backing out are tried: the back key from EXIT and button 1 from RETRY, each
    // returning to the pause menu. Only then does button 0 confirm the retry, which passes through
    // START before play resumes.
    auto report = play(2, script({json::parse(R"([{"until": "state:PLAY"}, {"pause": true},
        {"button": ["PausePopUp", 2]}, {"key": "back", "if": "popup:EXIT"}, {"until": "popup:PAUSE"},
        {"button": ["PausePopUp", 3]}, {"button": ["RetryPopUp", 1]}, {"until": "popup:PAUSE"},
        {"button": ["PausePopUp", 3]}, {"button": ["RetryPopUp", 0]}, {"until": "state:START"},
        {"until": "state:PLAY"}])")}));
    EXPECT_EQ(report["popups"], json::parse(R"(["PAUSE", "EXIT", "PAUSE", "RETRY", "PAUSE", "RETRY"])"))
        << report.dump();
    EXPECT_EQ(report["stage"], 2) << "retried";
    // The retried stage must come up without a pop-up left over from the one before.
    EXPECT_EQ(report["popup"], "NONE");
}

TEST_F(StageScreenTest, EarlyClearAsksForAReviewOnce) {
    auto report = play(5, script({solution(5)}));
    // The whole list is compared, so a second REVIEW, or one in another place than between CLEAR
    // and RESULT, fails.
    EXPECT_EQ(report["popups"], json::parse(R"(["CLEAR", "REVIEW", "RESULT"])")) << report.dump();
}

TEST_F(StageScreenTest, AButtonThatNeverShowsStopsTheScript) {
    // Calls run() because play() would count the exit code 2 as a failure.
    auto r = run(2, script({json::parse(R"([{"until": "state:PLAY"}, {"button": ["ResultPopUP", 3]}])")}));
    EXPECT_EQ(r.exitCode, 2);
    // Steps are counted from 1 in messages, so the button press after the wait is step 2.
    EXPECT_NE(r.err.find("step 2: no button ResultPopUP 3"), std::string::npos) << r.err;
    // A single newline means a single line of error output, with nothing else mixed in.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

// The developers' arrows beside the stage number, through the real pointer path; a normal
// start never shows them.
TEST_F(StageScreenTest, DeveloperStageButtonsWalkTheStages) {
    const std::string steps = script({json::parse(R"([{"until": "state:PLAY"},
        {"button": ["StageSceneChangeBtns", 0]}, {"waitReal": 0.5}, {"until": "state:PLAY"},
        {"button": ["StageSceneChangeBtns", 1]}, {"waitReal": 0.5}, {"until": "state:PLAY"},
        {"button": ["StageSceneChangeBtns", 1]}, {"waitReal": 0.5}, {"until": "state:PLAY"}])")});
    // 22 -> 21 -> 22 -> 23: any press that did nothing ends elsewhere.
    auto report = play(22, steps, {"--stage-buttons"});
    EXPECT_EQ(report["stage"], 23);
    EXPECT_EQ(report["hud"]["stage"], 23);
    // The same script again without the option: its first press finds no button, so the run stops
    // with the script error code.
    EXPECT_EQ(run(22, steps).exitCode, 2) << "hidden without --stage-buttons";
}

// Stages with targets near the right edge, at several window shapes: standing still collects
// nothing (a target outside the view is collected), and the view fits.
TEST_F(StageScreenTest, EveryWindowShapeKeepsTheTargetsInView) {
    // The shapes run from 4:3 (960 / 720 = 1.33) through 16:9 to 21:9 (2520 / 1080 = 2.33). With
    // three stages each that makes nine runs, all in the one scratch folder.
    for (const char* size : {"960x720", "1280x720", "2520x1080"})
        for (int stage : {19, 21, 27}) {
            auto report = play(stage, script({json::parse(R"([{"waitReal": 3}])")}), {"--size", size});
            EXPECT_EQ(report["state"], "PLAY") << size << " stage " << stage;
            EXPECT_EQ(report["targets"]["collected"], 0) << size << " stage " << stage;
            EXPECT_EQ(report["hud"]["targets"][0], 0) << size << " stage " << stage;
        }
}

}  // namespace
}  // namespace canopy::testing
