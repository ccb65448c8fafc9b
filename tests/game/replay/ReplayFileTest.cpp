// The replay file and share code: what goes in comes out member for member; damaged,
// oversized or wrong input is refused; the kept best is replaced only by a better clear.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/DataPaths.h"
#include "engine/core/Log.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayStore.h"
#include "game/replay/ScriptRunner.h"
#include "game/replay/ShareText.h"

namespace canopy::testing {
namespace {

// A replay whose values show up losses: fractions that need full double precision, a negative
// angle, and one step for each of nine kinds of input. The other tests start from it and change
// only the members they are about.
Replay sample() {
    Replay r;
    r.stage = 42;
    r.mode = GameMode::Wind;
    r.stageHash = std::string(63, 'c') + "7";
    // The value is 59 below 2^64, where doubles lie 2048 apart, so passing through a double would
    // turn it into 2^64.
    r.seed = 18446744073709551557ull;  // beyond what a double holds exactly
    r.windAngle = -37.25f;
    r.windPower = 81.5f;
    r.viewWidth = 960;
    r.viewHeight = 720;
    r.clock = {123.45678901234567, 130.01666666666668, 123.44, 0.0078125, 0.87f, 7891};
    r.tutorial = true;
    r.decisions = {Decision::Done, Decision::Short, Decision::Nothing};
    r.result = {245600, 3, 2, 1234};
    r.steps = nlohmann::json::parse(
        R"([{"frame":3,"down":[160.25,271]},{"frame":4,"move":[150.33334,262.1]},{"frame":9,"up":[150,262]},
            {"frame":20,"item":1,"hold":2},{"frame":30,"wheel":-1.5,"at":[640,360]},{"frame":31,"fingerDown":[0,5,6]},
            {"frame":33,"focus":false},{"frame":40,"key":"pause"},{"frame":50,"button":["PausePopUp",4],"hold":3}])");
    return r;
}

TEST(ReplayFile, EveryMemberSurvivesTheFileAndTheShareCode) {
    const Replay r = sample();
    const std::string text = ReplayFile::toText(r);
    std::string error;
    auto back = ReplayFile::parse(text, "sample", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->stage, r.stage);
    EXPECT_EQ(back->mode, r.mode);
    EXPECT_EQ(back->stageHash, r.stageHash);
    EXPECT_EQ(back->seed, r.seed);
    EXPECT_EQ(back->windAngle, r.windAngle);
    EXPECT_EQ(back->windPower, r.windPower);
    EXPECT_EQ(back->viewWidth, r.viewWidth);
    EXPECT_EQ(back->viewHeight, r.viewHeight);
    // The clocks exactly: a replay starts from the very clocks of its play.
    EXPECT_EQ(back->clock.time, r.clock.time);
    EXPECT_EQ(back->clock.realtime, r.clock.realtime);
    EXPECT_EQ(back->clock.fixedTime, r.clock.fixedTime);
    EXPECT_EQ(back->clock.accumulator, r.clock.accumulator);
    EXPECT_EQ(back->clock.timeScale, r.clock.timeScale);
    EXPECT_EQ(back->clock.frame, r.clock.frame);
    EXPECT_EQ(back->tutorial, r.tutorial);
    EXPECT_EQ(back->decisions, r.decisions);
    EXPECT_EQ(back->result.score, r.result.score);
    EXPECT_EQ(back->result.monkeys, r.result.monkeys);
    EXPECT_EQ(back->result.frames, r.result.frames);
    EXPECT_EQ(back->steps, r.steps);
    // Writing the parsed replay again must give the same text, which also covers written members
    // that are not compared by name above.
    EXPECT_EQ(ReplayFile::toText(*back), text);

    const std::string code = ShareText::encode(r);
    EXPECT_EQ(code.rfind(ShareText::kPrefix, 0), 0u);
    // The allowed set is the base64url alphabet plus a dot; the +, / and = of ordinary base64
    // would fail here.
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.", 0),
              std::string::npos)
        << "the code survives chats and addresses";
    // The code is found in the middle of a sentence: decode skips the words before it and ends at
    // the space behind it.
    auto shared = ShareText::decode("see " + code + " ok?", error);
    ASSERT_TRUE(shared) << error;
    EXPECT_EQ(ReplayFile::toText(*shared), text);
}

TEST(ReplayFile, FloatsAreWrittenShortYetReadBackExactly) {
    for (float f : {0.0f, -0.0f, 160.0f, 271.857117f, 0.1f, 1.0f / 3.0f, 1e-7f, 16383.999f, -90.0f})
        EXPECT_EQ(static_cast<float>(ReplayFile::shortFloat(f)), f) << f;
    // Floats near 271.86 lie about 0.00003 apart. 271.85712 is only 0.000003 away from 271.857117,
    // so these eight digits already lead back to the same float, where its plain double value
    // would print with many more.
    EXPECT_EQ(nlohmann::json(ReplayFile::shortFloat(271.857117f)).dump(), "271.85712");
}

TEST(ShareText, Base64urlAndTheCompressionRefuseWhatTheyDidNotWrite) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    // The inputs are 256 to 263 bytes long, so each remainder by three occurs: 256 leaves one byte
    // over, 257 two and 258 none, which are the three ways a base64 text can end. All 256 byte
    // values are in them, zero included.
    for (std::size_t n = 0; n < 8; ++n) {
        auto back = ShareText::fromBase64url(ShareText::base64url(bytes.substr(0, n) + bytes));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, bytes.substr(0, n) + bytes);
    }
    EXPECT_FALSE(ShareText::fromBase64url("abcde"));  // a lone letter at the end holds no byte
    EXPECT_FALSE(ShareText::fromBase64url("ab+/"));   // not the url alphabet

    const std::string packed = ShareText::deflate(std::string(1000, 'x'));
    // The cap counts unpacked bytes and is inclusive: 1000 fits exactly, 999 is one too few and
    // gives nothing rather than a shortened text.
    ASSERT_TRUE(ShareText::inflate(packed, 1000));
    EXPECT_FALSE(ShareText::inflate(packed, 999)) << "unpacking stops at the cap";
    EXPECT_FALSE(ShareText::inflate(packed.substr(0, packed.size() - 3), 1000)) << "cut short";
    EXPECT_FALSE(ShareText::inflate(packed + "x", 1000)) << "something after the end";
    std::string flipped = packed;
    flipped[flipped.size() / 2] ^= 0x10;
    EXPECT_FALSE(ShareText::inflate(flipped, 1000)) << "the checksum tells";

    // A code that unpacks far beyond any replay stops at the file cap.
    const std::string bomb = std::string(ShareText::kPrefix) +
                             ShareText::base64url(ShareText::deflate(std::string(ReplayFile::kMaxFileBytes + 1, ' ')));
    std::string error;
    EXPECT_FALSE(ShareText::decode(bomb, error));
    // Text over the cap gets the same message as a damaged code; only text in which no code is
    // found is told apart, as the last check shows.
    EXPECT_NE(error.find("cut short or damaged"), std::string::npos) << error;
    EXPECT_FALSE(ShareText::decode("no code here", error));
    EXPECT_NE(error.find("no replay code"), std::string::npos) << error;
}

TEST(ReplayScript, RecordedStepsReadAsTheyAreMeantAndRefuseTheRest) {
    std::string error;
    auto steps = ScriptRunner::fromJson(sample().steps, "sample", error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 9u);
    EXPECT_EQ((*steps)[0].kind, ScriptStep::Event);
    EXPECT_EQ((*steps)[0].event.kind, engine::InputEvent::Kind::PointerDown);
    EXPECT_EQ((*steps)[0].atFrame, 3);
    // The item step is turned into a Button step and keeps its hold of 2 frames.
    EXPECT_EQ((*steps)[3].kind, ScriptStep::Button);
    EXPECT_EQ((*steps)[3].hold, 2);
    EXPECT_EQ((*steps)[4].at->x, 640);
    EXPECT_EQ((*steps)[5].event.finger, 0);
    EXPECT_EQ((*steps)[6].kind, ScriptStep::Focus);
    EXPECT_EQ((*steps)[7].text, "pause");
    // A step with only a frame and no action is valid: it is read as a Frame step.
    auto alone = ScriptRunner::parse(std::string(R"([{"frame":7}])"), "t", error);
    ASSERT_TRUE(alone) << error;
    EXPECT_EQ((*alone)[0].kind, ScriptStep::Frame);

    // Each step is wrapped in brackets to make a script of one step, and expect is only a part of
    // the message. A negative or fractional frame is refused, so is a hold of 0 or a hold on a
    // pointer step, and finger 10 is one past the last.
    struct Case {
        const char* step;
        const char* expect;
    } cases[] = {
        {R"({"frame":-1})", "\"frame\" needs a frame number"},
        {R"({"frame":1.5,"down":[1,2]})", "\"frame\" needs a frame number"},
        {R"({"hold":3,"down":[1,2]})", "\"hold\" needs frames"},
        {R"({"item":0,"hold":0})", "\"hold\" needs frames"},
        {R"({"at":[1,2],"down":[1,2]})", "\"at\" needs [x, y] on a wheel step"},
        {R"({"fingerDown":[10,1,2]})", "needs [finger 0-9, x, y]"},
        {R"({"move":[1]})", "\"move\" needs [x, y]"},
        {R"({"focus":1})", "\"focus\" needs true or false"},
        {R"({"key":"jump"})", "\"key\" must be"},
        {R"({"frame":2,"dance":true})", "unknown action \"dance\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_FALSE(ScriptRunner::parse(std::string("[") + c.step + "]", "t", error));
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
}

class ReplayStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "canopy-replays-XXXXXX").string();
        // mkdtemp puts the generated name over the X characters in place, so it needs the string's
        // own writable buffer, and the path is taken from pattern afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The store builds its paths from this setting, so it must be set before the first store
        // call; a test would otherwise work on the replays of another directory.
        engine::DataPaths::setDataDir(dir_);
        engine::Log::setQuiet(true);
    }
    void TearDown() override {
        engine::Log::setQuiet(false);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

// One file a stage and mode, replaced by a higher score, or the same with fewer monkeys, or a
// clear of the stage's new layout; never by a worse clear.
TEST_F(ReplayStoreTest, TheKeptBestGivesWayOnlyToABetterClear) {
    Replay first = sample();
    first.result = {200000, 3, 2, 900};
    std::string problem;
    ASSERT_TRUE(ReplayStore::keepIfBest(first, problem)) << problem;
    EXPECT_EQ(ReplayStore::fileFor(42, GameMode::Wind), dir_ / "Replays" / "wind" / "0042.json");
    // The cases run in order against the best that the ones before left. 200000 points with one
    // monkey replace the first run, 210000 replace that despite three monkeys, and then a mere 100
    // points win because the stage hash differs.
    struct Case {
        int score, monkeys;
        bool otherLayout;
        bool kept;
    } cases[] = {
        {199000, 1, false, false},  // fewer monkeys do not make up for points
        {200000, 2, false, false},  // a tie keeps the first
        {200000, 1, false, true},   // the same points with a monkey fewer
        {150000, 1, false, false}, {210000, 3, false, true},
        {100, 3, true, true},  // the stage changed: its old best is of another layout
    };
    int stepsWritten = 0;
    for (const Case& c : cases) {
        Replay r = sample();
        r.result = {c.score, 3, c.monkeys, 800};
        if (c.otherLayout) r.stageHash = std::string(64, 'd');
        // The counter gives each run a frame number of its own, so the steps read back show which
        // run was stored.
        r.steps = nlohmann::json::array({nlohmann::json{{"frame", ++stepsWritten}}});
        EXPECT_EQ(ReplayStore::keepIfBest(r, problem), c.kept) << c.score << " " << c.monkeys;
        auto kept = ReplayStore::best(42, GameMode::Wind, problem);
        ASSERT_TRUE(kept) << problem;
        if (c.kept) {
            EXPECT_EQ(kept->steps, r.steps);
        }
    }
    std::size_t files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir_ / "Replays"))
        files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u) << "one file, and no temporary left behind";
}

// A damaged file in the store is not a best: the next clear replaces it.
TEST_F(ReplayStoreTest, AnUnreadableBestIsReplaced) {
    const auto file = ReplayStore::fileFor(42, GameMode::Wind);
    // An ofstream creates no directories, so the mode's directory has to exist before the damaged
    // file is written.
    std::filesystem::create_directories(file.parent_path());
    { std::ofstream(file) << "{\"canopyReplay\":1,"; }
    std::string problem;
    // best() gives nothing but does set the problem, and keepIfBest() below treats that like an
    // empty place instead of failing.
    EXPECT_FALSE(ReplayStore::best(42, GameMode::Wind, problem));
    EXPECT_NE(problem.find("not valid JSON"), std::string::npos) << problem;
    Replay r = sample();
    ASSERT_TRUE(ReplayStore::keepIfBest(r, problem)) << problem;
    EXPECT_TRUE(ReplayStore::best(42, GameMode::Wind, problem)) << problem;
}

}  // namespace
}  // namespace canopy::testing
