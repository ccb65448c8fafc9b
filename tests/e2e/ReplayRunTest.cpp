// A clear kept as a replay plays again, headless, exactly as it was played; a replay that is
// no replay, is damaged or belongs to another layout is refused with status 2 and one line;
// watching writes nothing to the profile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RunBinary.h"
#include "game/replay/Replay.h"
#include "game/replay/ShareText.h"

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class ReplayRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("canopy-replay-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& text) {
        auto p = dir_ / name;
        std::ofstream(p) << text;
        return p.string();
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path data(const std::string& name) const { return dir_ / name; }

    // Plays a stored winning script; returns its report.
    json play(const std::string& mode, int stage, const fs::path& script, const fs::path& dataDir,
              std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--headless", "--stage",  std::to_string(stage), "--mode",
                                      mode,         "--script", script.string(),       "--until",
                                      "result",     "--report", "--data-dir",          dataDir.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        auto r = runGame(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return json::parse(r.out, nullptr, false);
    }
    RunResult watch(const std::string& replay, const fs::path& dataDir) {
        return runGame({"--headless", "--replay", replay, "--report", "--data-dir", dataDir.string()});
    }
    static fs::path kept(const fs::path& dataDir, const std::string& mode, int stage) {
        char name[16];
        std::snprintf(name, sizeof name, "%04d.json", stage);
        return dataDir / "Replays" / mode / name;
    }

    fs::path dir_;
};

// A stored winning script; `corner` names a proof for one given wind (up30-50: 30 degrees, power 50).
fs::path solution(const std::string& mode, int stage, const std::string& corner = "") {
    char name[40];
    std::snprintf(name, sizeof name, "map%04d%s.json", stage, corner.empty() ? "" : ("-" + corner).c_str());
    fs::path folder =
        mode == "wind" || mode == "strong" ? fs::path(CANOPY_SOLUTIONS) / mode : fs::path(CANOPY_SOLUTIONS);
    return folder / name;
}

// Scripted clears in every mode (Wind with its drawn wind, Strong with its vines) are kept and
// replay to the same end: state, score, stars and the frame the play was decided on.
TEST_F(ReplayRun, AKeptClearReplaysToTheSameEndInEveryMode) {
    struct Case {
        std::string mode;
        int stage;
        std::vector<std::string> args;
        std::string corner;
    } cases[] = {{"normal", 5, {"--seed", "1"}, ""},
                 {"hard", 12, {"--seed", "3"}, ""},
                 {"wind", 7, {"--seed", "1"}, ""},
                 {"wind", 3, {"--seed", "1", "--wind", "30,50"}, "up30-50"},  // a wind given, not drawn
                 {"strong", 7, {"--seed", "1"}, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode + " " + std::to_string(c.stage));
        const fs::path dataDir = data("play-" + c.mode + std::to_string(c.stage));
        json played = play(c.mode, c.stage, solution(c.mode, c.stage, c.corner), dataDir, c.args);
        ASSERT_EQ(played["popup"], "RESULT") << played.dump();
        const fs::path file = kept(dataDir, c.mode, c.stage);
        ASSERT_TRUE(fs::exists(file)) << "a first clear is the best";

        // Watched in a data folder of its own, as a friend would.
        auto r = watch(file.string(), data("watch-" + c.mode + std::to_string(c.stage)));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        json watched = json::parse(r.out);
        EXPECT_EQ(watched["state"], "RESULT");
        EXPECT_EQ(watched["score"], played["score"]);
        EXPECT_EQ(watched["stars"], played["stars"]);
        EXPECT_EQ(watched["wind"], played["wind"]);
        EXPECT_EQ(watched["bodies"], played["bodies"]) << "every body ends where it ended in the play";
        const json& replay = watched["replay"];
        EXPECT_TRUE(replay["matched"].get<bool>()) << replay.dump();
        EXPECT_EQ(replay["frames"], replay["recorded"]["frames"]);
        EXPECT_EQ(replay["recorded"]["score"], played["score"]);
    }
}

// A clear played after the menu and an earlier play of the stage starts from clocks and a seed
// that are not the run's first: the replay carries them. The tutorial, the pause menu and its
// resume are pressed as they were; the music switch pressed in the pause menu is the
// player's, not the play's, and is left out.
TEST_F(ReplayRun, AClearAfterTheMenuAndAnEarlierPlayReplaysFromItsOwnClocksAndSeed) {
    const std::string script = write("menu.json", R"([
        {"until": "scene:MainScene"},
        {"button": ["EveryDayPopUp", 0], "if": "popup:DAY"},
        {"stageButton": 1}, {"until": "scene:StageScene"}, {"waitReal": 0.6},
        {"key": "back", "if": "popup:TUTORIAL"},
        {"pause": true}, {"button": ["PausePopUp", 2]}, {"button": ["ExitPopUp", 0]},
        {"until": "scene:MainScene"},
        {"stageButton": 1}, {"until": "scene:StageScene"}, {"waitReal": 0.6},
        {"key": "back", "if": "popup:TUTORIAL"},
        {"pause": true}, {"button": ["PausePopUp", 0]}, {"button": ["PausePopUp", 4]}, {"wait": 0.3},
        {"throw": [-1.4937, -0.5734]}, {"until": "rest", "timeout": 12}, {"until": "result", "timeout": 20}])");
    const fs::path dataDir = data("play");
    auto r = runGame({"--headless", "--scene", "MainScene", "--script", script, "--report", "--data-dir",
                      dataDir.string(), "--seed", "5"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json played = json::parse(r.out);
    ASSERT_EQ(played["popup"], "RESULT") << r.out;

    const fs::path file = kept(dataDir, "normal", 1);
    json replay = json::parse(read(file));
    EXPECT_NE(replay["seed"], 5) << "the second play of the run has a seed of its own";
    EXPECT_GT(replay["clock"]["frame"].get<int>(), 0);
    EXPECT_TRUE(replay["tutorial"].get<bool>());
    const std::string steps = replay["steps"].dump();
    EXPECT_NE(steps.find(R"("pause":true)"), std::string::npos) << steps;
    EXPECT_NE(steps.find(R"(["PausePopUp",4])"), std::string::npos) << steps;
    EXPECT_EQ(steps.find(R"(["PausePopUp",0])"), std::string::npos) << "the music switch stays out";

    const fs::path profile = dataDir / "Save" / "playerInfomation.json";
    const std::string before = read(profile);
    r = watch(file.string(), dataDir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json watched = json::parse(r.out);
    EXPECT_TRUE(watched["replay"]["matched"].get<bool>()) << watched["replay"].dump();
    EXPECT_EQ(watched["score"], played["score"]);
    EXPECT_EQ(watched["bodies"], played["bodies"]);
    EXPECT_EQ(read(profile), before) << "the watch left the music as the player set it";
}

// The share code holds the whole replay: pasted with text around it, it plays the same.
TEST_F(ReplayRun, TheShareCodeRoundTripsAndPlaysTheSame) {
    const fs::path dataDir = data("play");
    play("normal", 3, solution("normal", 3), dataDir, {"--seed", "1"});
    std::string error;
    auto replay = ReplayFile::load(kept(dataDir, "normal", 3).string(), error);
    ASSERT_TRUE(replay) << error;
    const std::string code = ShareText::encode(*replay);
    auto back = ShareText::decode("Look at this! " + code + "\nbye", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(ReplayFile::toText(*back), ReplayFile::toText(*replay));

    for (const std::string& given : {code, write("code.txt", "my friend's clear: " + code + "\n")}) {
        auto r = watch(given, data("watch"));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(json::parse(r.out)["replay"]["matched"].get<bool>()) << r.out;
    }
}

// Watching leaves the profile as it was, byte for byte, and keeps no replay of its own.
TEST_F(ReplayRun, WatchingWritesNothingToTheProfile) {
    const fs::path dataDir = data("play");
    play("normal", 5, solution("normal", 5), dataDir, {"--seed", "1"});
    const fs::path profile = dataDir / "Save" / "playerInfomation.json";
    const std::string before = read(profile);
    const fs::path best = kept(dataDir, "normal", 5);
    const std::string bestBefore = read(best);
    auto r = watch(best.string(), dataDir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(json::parse(r.out)["state"], "RESULT");
    EXPECT_EQ(read(profile), before);
    EXPECT_EQ(read(best), bestBefore);
}

// A play that used an item replays in a data folder whose player has no item and no gold, and
// with every option of the watcher's on (reduced motion keeps the earthquake's shake from the
// picture only): the same end, and the watcher's profile as it was.
TEST_F(ReplayRun, ItemsAndOptionsOfTheWatcherLeaveTheReplayAsPlayed) {
    const std::string script = write("quake.json", R"([{"until": "state:PLAY"}, {"item": 0}, {"wait": 1.5},
        {"throw": [-1.4019, -0.8114]}, {"until": "rest", "timeout": 12}, {"until": "popup:REVIEW", "timeout": 10},
        {"button": ["ReviewPopUp", 1], "if": "popup:REVIEW"}])");
    const fs::path dataDir = data("play");
    json played = play("normal", 5, script, dataDir, {"--seed", "1"});
    ASSERT_EQ(played["popup"], "RESULT");
    json replay = json::parse(read(kept(dataDir, "normal", 5)));
    EXPECT_EQ(replay["decisions"], json::parse(R"(["done"])")) << "the earthquake came from the stock";

    const fs::path watcher = data("watcher");
    fs::create_directories(watcher / "Save");
    std::ofstream(watcher / "Save" / "playerInfomation.json")
        << R"([{"dataType":"saveVersionCode","data1":"3","data2":null},{"dataType":"gold","data1":"0","data2":null},)"
        << R"({"dataType":"itemNumber_EarthQuake","data1":"0","data2":null}])";
    std::ofstream(watcher / "settings.json")
        << R"({"CANOPY_REDUCED_MOTION": 1, "CANOPY_MARKERS": 1, "CANOPY_UI_SCALE": 150, "CANOPY_KEY_SKIP": "K"})";
    const std::string before = read(watcher / "Save" / "playerInfomation.json");
    auto r = watch(kept(dataDir, "normal", 5).string(), watcher);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json watched = json::parse(r.out);
    EXPECT_TRUE(watched["replay"]["matched"].get<bool>()) << watched["replay"].dump();
    EXPECT_EQ(watched["bodies"], played["bodies"]);
    EXPECT_EQ(watched["options"]["interfaceScale"], 150);
    EXPECT_EQ(watched["options"]["keys"]["skip"], "K");
    EXPECT_EQ(read(watcher / "Save" / "playerInfomation.json"), before);
}

// In the game: the result's watch button plays the best clear just kept, and a friend's code
// typed into the options' replay field plays it too; each ends at its result, as recorded.
TEST_F(ReplayRun, TheResultAndTheOptionsFieldWatchInTheGame) {
    const fs::path dataDir = data("play");
    const std::string fromResult = write("result.json", R"([
        {"throw": [-1.4019, -0.8114]}, {"until": "rest", "timeout": 12},
        {"until": "popup:REVIEW", "timeout": 10}, {"button": ["ReviewPopUp", 1], "if": "popup:REVIEW"},
        {"until": "result"}, {"button": ["ResultPopUP", 6]}, {"waitReal": 0.5}, {"until": "result", "timeout": 60}])");
    auto r = runGame({"--headless", "--stage", "5", "--mode", "normal", "--script", fromResult, "--report",
                      "--data-dir", dataDir.string(), "--seed", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json watched = json::parse(r.out);
    EXPECT_EQ(watched["popup"], "RESULT");
    EXPECT_TRUE(watched["replay"]["matched"].get<bool>()) << watched["replay"].dump();
    EXPECT_EQ(watched["replay"]["stage"], 5);

    std::string error;
    auto replay = ReplayFile::load(kept(dataDir, "normal", 5).string(), error);
    ASSERT_TRUE(replay) << error;
    const std::string code = ShareText::encode(*replay);
    ASSERT_LE(code.size(), 1000u) << "a type step takes it";
    const std::string fromOptions = write("options.json", R"([
        {"until": "scene:MainScene"}, {"button": ["EveryDayPopUp", 0], "if": "popup:DAY"},
        {"button": ["MainManager", 2]}, {"waitReal": 0.7}, {"button": ["OptionPopUp", 12]},
        {"press": "CodeField"}, {"type": ")" + code + R"("}, {"button": ["OptionPopUp", 31]},
        {"until": "scene:StageScene"}, {"until": "result", "timeout": 60}])");
    r = runGame({"--headless", "--scene", "MainScene", "--script", fromOptions, "--report", "--data-dir",
                 data("friend").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    watched = json::parse(r.out);
    EXPECT_EQ(watched["scene"], "StageScene");
    EXPECT_TRUE(watched["replay"]["matched"].get<bool>()) << watched["replay"].dump();
    EXPECT_FALSE(fs::exists(kept(data("friend"), "normal", 5))) << "a friend's clear is not the watcher's best";
}

// What cannot be a replay of this game is refused, with status 2 and a line saying why.
TEST_F(ReplayRun, ReplaysThatAreNotPlayableHereAreRefused) {
    const fs::path dataDir = data("play");
    play("normal", 3, solution("normal", 3), dataDir, {"--seed", "1"});
    const std::string good = read(kept(dataDir, "normal", 3));
    json doc = json::parse(good);
    auto with = [&](const std::function<void(json&)>& change) {
        json d = doc;
        change(d);
        return d.dump();
    };
    std::string deep(200, '[');
    struct Case {
        std::string text;
        std::string expect;
    } cases[] = {
        {"not json", "not a replay (not valid JSON)"},
        {"[]", "not a replay (no \"canopyReplay\")"},
        {with([](json& d) { d.erase("seed"); }), "no \"seed\""},
        {with([](json& d) { d.erase("stageHash"); }), "no \"stageHash\""},
        {with([](json& d) { d["wind"] = "strong"; }), "\"wind\" needs"},
        {with([](json& d) { d["stage"] = "3"; }), "\"stage\" needs a stage number"},
        {with([](json& d) { d["canopyReplay"] = 9; }), "made by a newer game"},
        {with([](json& d) { d["steps"][0]["hold"] = 5; }), "\"hold\" needs frames"},
        {"{\"canopyReplay\":1,\"steps\":" + deep, "nested deeper than 8 levels"},
        // The same stage with another layout: the hash names the layout played.
        {with([](json& d) { d["stageHash"] = std::string(64, 'a'); }), "another layout of stage 3"},
        {with([](json& d) { d["stage"] = 9999; }), "stage 9999, which this game does not have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expect);
        const std::string file = write("bad.json", c.text);
        auto r = watch(file, data("watch"));
        EXPECT_EQ(r.exitCode, 2) << r.out;
        EXPECT_NE(r.err.find(c.expect), std::string::npos) << r.err;
    }
    // A code cut short, and one whose layout is another.
    std::string error;
    auto replay = ReplayFile::parse(good, "good", error);
    ASSERT_TRUE(replay) << error;
    const std::string code = ShareText::encode(*replay);
    auto r = watch(code.substr(0, code.size() - 12), data("watch"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("the code is cut short or damaged"), std::string::npos) << r.err;
    replay->stageHash = std::string(64, 'b');
    r = watch(ShareText::encode(*replay), data("watch"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("another layout of stage 3"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace canopy::testing
