// Profiles and settings that hold impossible values, or that are not files at all, neither
// hang nor crash the game: values are clamped or dropped with a line naming the file, and what
// the player saved comes back the same after a save and another start.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <optional>

#include "tests/game/profile/ProfileFixture.h"

namespace canopy::testing {
namespace {

// Writes hostile profile or settings files into the test's data folder, starts the game over them
// with restart(), and checks three things: the value the game ends up with, the log line that
// explains it, and what is on disk afterwards. The tests run their cases in a loop over one data
// folder, so a case first removes what the previous one left and clears the log before the start
// it judges. restart() is used rather than profile(), because the world has to be reset before a
// new file is loaded.
class ProfileHostile : public ProfileFixture {
protected:
    // Both fragments must stand in the same log line, so a file name in one error and a problem in
    // another do not count as a match.
    static bool logged(const std::string& a, const std::string& b) {
        for (const auto& e : engine::Log::errors())
            if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
        return false;
    }
};

// One profile to load and the number to read from it. The read function returns 64 bits so that
// the save counter, which may pass the int range, fits in the same table as the int values.
struct ValueCase {
    const char* what;
    std::vector<std::vector<std::string>> records;
    std::function<std::int64_t(PlayerInfo&)> read;
    std::int64_t expect;
    const char* logNames;  // a word the correction's log line must hold, or null for none
    std::optional<std::int64_t> afterSave = std::nullopt;  // when a save changes it (the counter)
};

// Each case is started twice. The first start may correct the value and log it; the second reads
// what the first one saved and must log nothing, which proves that the corrected value reached the
// file.
TEST_F(ProfileHostile, ImpossibleValuesAreClampedOrDroppedAndTheResultSurvivesASave) {
    auto challenge = [](PlayerInfo& p) { return p.getChallengeStageNumber(GameMode::Normal); };
    auto stars3 = [](PlayerInfo& p) { return p.getStar(3, GameMode::Normal); };
    auto gold = [](PlayerInfo& p) { return p.getGold(); };
    // Counts entries instead of asking for stage -3, since a lookup could give 0 for a record that
    // was still kept. With stages -3 and 3 in the file, one entry must remain.
    auto normalEntries = [](PlayerInfo& p) {
        return static_cast<std::int64_t>(p.getStarList(GameMode::Normal).size());
    };
    // Out-of-range numbers move to the nearest limit: challenge 5000000 becomes 551 and 0 becomes
    // 1. Records that make no sense as a whole, such as stage 100000, are dropped. Cases with gold
    // next to the bad record show that the rest of the file still loads.
    const std::vector<ValueCase> cases{
        {"challenge of five million", {{"challengeStageNumber", "5000000"}}, challenge, 551, "challengeStageNumber"},
        {"challenge at the int limit",
         {{"challengeStageNumber", "2147483647"}},
         challenge,
         551,
         "challengeStageNumber"},
        {"challenge of 0", {{"challengeStageNumber", "0"}}, challenge, 1, "challengeStageNumber"},
        {"negative review count",
         {{"reviewCount", "-4"}},
         [](PlayerInfo& p) { return p.getReviewCount(); },
         0,
         "reviewCount"},
        {"nine stars", {{"star", "3", "9"}}, stars3, 3, "9 stars"},
        {"stage -3", {{"star", "-3", "2"}, {"star", "3", "1"}}, normalEntries, 1, "stage -3"},
        {"stage past 99999",
         {{"star_hard", "100000", "2"}},
         [](PlayerInfo& p) { return p.getStar(100000, GameMode::Hard); },
         0,
         "stage 100000"},
        {"map-tool stage kept",
         {{"star_wind", "90001", "2"}},
         [](PlayerInfo& p) { return p.getStar(90001, GameMode::Wind); },
         2,
         nullptr},
        {"gold with spaces", {{"gold", " 900 "}}, gold, 900, nullptr},
        {"gold with a plus", {{"gold", "+900"}}, gold, 900, nullptr},
        {"gold beyond an int", {{"gold", "99999999999"}}, gold, INT_MAX, "gold"},
        {"gold beyond 64 bits", {{"gold", "999999999999999999999999"}}, gold, INT_MAX, "gold"},
        {"negative gold", {{"gold", "-5"}}, gold, 0, "gold"},
        {"negative stock",
         {{"itemNumber_SnowStorm", "-1"}},
         [](PlayerInfo& p) { return p.getItem(ITEM::SnowStorm); },
         0,
         "itemNumber_SnowStorm"},
        {"bonus bar past its table",
         {{"maxBonusArrayCount", "99"}},
         [](PlayerInfo& p) { return p.getMaxBonusArrayCount(); },
         13,
         "maxBonusArrayCount"},
        {"negative clear count",
         {{"clearHardStageCount", "-1"}},
         [](PlayerInfo& p) { return p.getClearStageCount(GameMode::Hard); },
         0,
         "clearHardStageCount"},
        {"unknown mode", {{"mode", "9"}, {"gold", "10"}}, gold, 10, "mode"},
        {"flag past its list", {{"achievementSuccess", "99", "True"}, {"gold", "11"}}, gold, 11, "index 99"},
        {"unknown record kinds", {{"somethingNew", "x"}, {"gold", "12"}}, gold, 12, nullptr},
        {"save counter past 32 bits",
         {{"saveVersionCode", "3000000000"}},
         [](PlayerInfo& p) { return p.getSaveVersionCode(); },
         3000000000LL,
         nullptr,
         3000000001LL},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the whole folder, not just the profile, so that no backup or kept-aside file of
        // the previous case can take part in this start.
        std::filesystem::remove_all(dir_ / "Save");
        writeRecords(c.records);
        engine::Log::clearErrors();
        PlayerInfo& p = restart();
        EXPECT_EQ(c.read(p), c.expect);
        // A corrected value is not a load problem: the file counts as readable and must not be
        // moved aside.
        EXPECT_TRUE(p.loadProblem().empty()) << p.loadProblem();
        EXPECT_TRUE(keptAside().empty());
        if (c.logNames) {
            // Exactly one line per correction. The assert stops the test here because the next
            // check reads the first entry of the list.
            ASSERT_EQ(engine::Log::errors().size(), 1u);
            EXPECT_TRUE(logged(file().string(), c.logNames)) << engine::Log::errors()[0];
        } else {
            EXPECT_TRUE(engine::Log::errors().empty()) << engine::Log::errors()[0];
        }

        // What was kept is saved, and the saved file reads back the same without corrections.
        p.save();
        engine::Log::clearErrors();
        PlayerInfo& again = restart();
        // Saving raises the counter by one, so 3000000000 comes back as 3000000001; the other
        // cases have no afterSave and must return the same value as before.
        EXPECT_EQ(c.read(again), c.afterSave.value_or(c.expect));
        EXPECT_TRUE(engine::Log::errors().empty()) << engine::Log::errors()[0];
    }
}

// The text is written by hand because recordsText can only produce strings and nulls. Here one
// unknown record holds a number and a nested object and another has no data fields at all, yet the
// gold record after them must still load.
TEST_F(ProfileHostile, RecordsOfUnknownShapeAreSkippedWhateverTheyHold) {
    writeText(file(), R"([{"dataType":"future","data1":5,"data2":{"a":[1,[2]]}},{"dataType":"later"},)"
                      R"({"dataType":"gold","data1":"321","data2":null}])");
    PlayerInfo& p = restart();
    EXPECT_EQ(p.getGold(), 321);
    EXPECT_TRUE(p.loadProblem().empty());
}

// A low counter must not make the game treat the profile as absent and write a first-run one over
// it: gold stays 777 and the stars of stage 4 survive.
TEST_F(ProfileHostile, ASaveCounterOfZeroOrLessIsAppliedNotOverwritten) {
    for (const char* counter : {"0", "-7"}) {
        SCOPED_TRACE(counter);
        std::filesystem::remove_all(dir_ / "Save");
        writeRecords({{"saveVersionCode", counter}, {"gold", "777"}, {"star", "4", "3"}});
        PlayerInfo& p = restart();
        EXPECT_EQ(p.getGold(), 777);
        EXPECT_TRUE(p.getIsLoading());
        p.addGold(1);
        EXPECT_EQ(savedValue("gold"), "778");
        // Counting restarts from zero for both cases, so the first save after -7 writes 1 and not
        // -6.
        EXPECT_EQ(savedValue("saveVersionCode"), "1");
        EXPECT_EQ(restart().getStar(4, GameMode::Normal), 3);
    }
}

// Adding 30 to INT_MAX - 10 would overflow by 20, so the sum has to stop at INT_MAX. Spending the
// full amount then leaves exactly 0, and the restart shows that this was saved without a separate
// save call.
TEST_F(ProfileHostile, GoldAndStockStopAtTheIntLimit) {
    writeRecords({{"gold", std::to_string(INT_MAX - 10)}, {"itemNumber_EarthQuake", std::to_string(INT_MAX - 1)}});
    PlayerInfo& p = restart();
    p.addGold(30);
    EXPECT_EQ(p.getGold(), INT_MAX);
    p.buyItme(ITEM::EarthQuake, 5);
    EXPECT_EQ(p.getItem(ITEM::EarthQuake), INT_MAX);
    EXPECT_TRUE(p.useGold(INT_MAX));
    EXPECT_EQ(restart().getGold(), 0);
}

// With no profile present, the challenge stage is taken from CSN in the settings. Values above the
// last stage become 551 and are logged; -5 becomes 1 without a log line, and 40 is used as it is.
TEST_F(ProfileHostile, SettingsBackupsBeyondTheLastStageAreClampedAndReplaced) {
    struct Case {
        long long csn;
        int expect;
        bool logs;
    } cases[] = {
        {5000000, 551, true}, {2147483647, 551, true}, {99999999999LL, 551, true}, {-5, 1, false}, {40, 40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csn);
        std::filesystem::remove_all(dir_ / "Save");
        writeText(dir_ / "settings.json", "{\"CSN\": " + std::to_string(c.csn) + "}");
        engine::Log::clearErrors();
        PlayerInfo& p = restart();
        EXPECT_EQ(p.getChallengeStageNumber(GameMode::Normal), c.expect);
        EXPECT_EQ(logged("settings.json", "\"CSN\""), c.logs);
        // The next backup replaces an impossible number with the real one.
        GameManager::getInstance()->savePrefab();
        // Drops the values held in memory, so the check below reads what was written to disk.
        engine::SettingsStore::reload();
        EXPECT_EQ(engine::SettingsStore::getInt("CSN"), c.expect);
    }
}

// Opening a pipe that has no writer would block, and reading /dev/zero would never end, so these
// files have to be recognised before their content is read. A failing assert inside a make
// function leaves just that function, not the test.
TEST_F(ProfileHostile, SaveFilesThatAreNotRegularFilesAreKeptAsideNotRead) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* problem;
    } cases[] = {
        {"a pipe", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"a folder", [](const auto& p) { std::filesystem::create_directories(p); }, "is a folder"},
        {"a link to an endless device", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "not a regular file"},
        {"200 MB",
         [](const auto& p) {
             writeText(p, "[");
             // Extends the file to 209715200 bytes without writing them, which makes a huge file
             // at almost no cost.
             ASSERT_EQ(::truncate(p.c_str(), off_t{200} << 20), 0);
         },
         "larger than 28 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir_ / "Save");
        // The pipe and the link need an existing parent folder, which the removal above took away.
        std::filesystem::create_directories(dir_ / "Save");
        c.make(file());
        engine::Log::clearErrors();
        PlayerInfo& p = restart();
        EXPECT_EQ(keptAside().size(), 1u);
        EXPECT_TRUE(logged(file().string(), c.problem))
            << (engine::Log::errors().empty() ? "" : engine::Log::errors()[0]);
        EXPECT_FALSE(p.loadProblem().empty());
        // 200 is the gold of a first run, so the start has put a new regular file where the odd
        // one stood.
        EXPECT_EQ(savedValue("gold"), "200");  // a readable profile is in place again
    }
}

TEST_F(ProfileHostile, SettingsFilesThatCannotBeReadAreKeptAsideAndNamed) {
    const auto settings = dir_ / "settings.json";
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* problem;
    } cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0); }, "not a regular file"},
        {"2 MB",
         [&] {
             writeText(settings, "{");
             ASSERT_EQ(::truncate(settings.c_str(), off_t{2} << 20), 0);
         },
         "larger than 1 MB"},
        {"not an object", [&] { writeText(settings, "[1]"); }, "not a settings object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Matches by prefix so that copies kept aside under longer names go too, and the next case
        // starts without any settings file.
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            if (e.path().filename().string().rfind("settings.json", 0) == 0) std::filesystem::remove(e.path());
        c.make();
        engine::Log::clearErrors();
        engine::SettingsStore::reload();
        EXPECT_FALSE(engine::SettingsStore::hasKey("CSN"));
        EXPECT_TRUE(logged(settings.string(), c.problem));
        // symlink_status looks at the entry itself without following a link, so anything left
        // under that name would be noticed.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(settings)));
        // After a rejected file the store must still work: a value set now has to survive a save
        // and a reload.
        engine::SettingsStore::setInt("CSN", 3);
        EXPECT_TRUE(engine::SettingsStore::save());
        engine::SettingsStore::reload();
        EXPECT_EQ(engine::SettingsStore::getInt("CSN"), 3);
    }
}

}  // namespace
}  // namespace canopy::testing
