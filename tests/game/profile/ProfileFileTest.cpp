// The profile file: what a first run writes, the version counter, reading back, the
// settings-store backup of the challenge stages and the small saved settings.
#include <string>
#include <utility>
#include <vector>

#include "tests/game/profile/ProfileFixture.h"

namespace canopy::testing {
namespace {

// Tests reach the file from both sides: writeRecords() puts one in place before a load, and
// savedValue() and savedVersion() read back what a save wrote. profile() gives the first run's
// profile and restart() that of a new run.
class ProfileFile : public ProfileFixture {};

TEST_F(ProfileFile, FirstRunWritesTheDefaultProfileExactly) {
    // Makes sure that no earlier file exists, so everything compared below was written by this
    // first run.
    ASSERT_FALSE(std::filesystem::exists(dir_ / "Save"));
    PlayerInfo& p = profile();

    // The order matters, because the whole file is compared as text. The uuid is read from the
    // profile since it has no fixed value to expect.
    const std::vector<std::pair<std::string, std::string>> records = {
        {"saveVersionCode", "1"},
        {"gold", "200"},
        {"maxBonusArrayCount", "0"},
        {"bonusCount", "0"},
        {"itemNumber_EarthQuake", "2"},
        {"itemNumber_SnowStorm", "2"},
        {"itemNumber_TargetAcquisition", "2"},
        {"challengeStageNumber", "1"},
        {"challengeHardStageNumber", "1"},
        {"challengeWindStageNumber", "1"},
        {"challengeStrongStageNumber", "1"},
        {"clearStageCount", "0"},
        {"clearHardStageCount", "0"},
        {"clearWindStageCount", "0"},
        {"clearStrongStageCount", "0"},
        {"reviewCount", "2"},
        {"uuid", p.getUUID()},
        {"lastContactToDay", ""},
        {"isBgm", "True"},
        {"isEffect", "True"},
        {"isPurchase", "False"},
        {"mode", "0"},
        {"starCountNormal", "0"},
        {"starCountHard", "0"},
        {"starCountStrong", "0"},
        {"starCountWind", "0"},
    };
    // Built by appending: GCC 12 reads a literal + std::string as an overlapping copy once inlined.
    std::string expected = "[";
    // data2 is inserted as raw JSON: "null" stays bare, while a string has to bring its own
    // quotes. The comma goes before every record but the first, which is told by the text being
    // longer than "[".
    auto add = [&](const std::string& type, const std::string& data1, const char* data2) {
        if (expected.size() > 1) expected += ',';
        expected.append("{\"dataType\":\"").append(type).append("\",\"data1\":\"").append(data1);
        expected.append("\",\"data2\":").append(data2).append("}");
    };
    for (const auto& [type, value] : records) add(type, value, "null");
    // Six first-clear entries and 37 achievements follow the 26 records above, which makes the 69
    // checked below. There are no star records because no stage has been cleared.
    for (int i = 0; i < 6; ++i) add("firstClearList", std::to_string(i), "\"False\"");
    for (int i = 0; i < 37; ++i) add("achievementSuccess", std::to_string(i), "\"False\"");
    expected += "]";

    EXPECT_EQ(readText(file()), expected);
    EXPECT_EQ(p.getSaveData().size(), 69u);
    EXPECT_EQ(p.getUUID().size(), 8u);
    EXPECT_TRUE(p.loadProblem().empty());
}

TEST_F(ProfileFile, EverySaveRaisesTheVersionByOne) {
    for (int saves : {1, 2, 5}) {
        SCOPED_TRACE(saves);
        // Without the folder, restart() is a first run again and its own save starts the count at
        // 1.
        std::filesystem::remove_all(dir_ / "Save");
        PlayerInfo& p = restart();  // the first run's save is save number 1
        // Starts at 1 because the first run has already saved once: for 5 saves the loop adds 4.
        for (int i = 1; i < saves; ++i) ASSERT_TRUE(p.save());
        EXPECT_EQ(savedVersion(), saves);
    }
    // A new run continues the count from the file.
    restart().save();
    // The last case left version 5 and one save makes it 6, so loading an existing file does not
    // save by itself.
    EXPECT_EQ(savedVersion(), 6);
}

// Changes one value of nearly every kind, each in a different mode or entry where possible, so
// that a value read back into the wrong place shows up.
TEST_F(ProfileFile, SavedValuesComeBackInTheNextRun) {
    {
        // The block ends this reference before restart() replaces the profile.
        PlayerInfo& p = profile();
        GameManager::getInstance()->setGameMode(GameMode::Wind);
        p.addGold(55);
        p.useItem(ITEM::SnowStorm);
        // Besides storing the stars, this counts one cleared stage for Hard, which is checked
        // after the restart.
        p.setStar(4, 3, GameMode::Hard);
        p.setChallengeStageNumber(5, GameMode::Hard);
        p.setChallengeStageNumber(2, GameMode::Strong);
        p.setStar(1, 2, GameMode::Strong);
        p.offBgm();
        p.setIsPurchase(true);
        p.setLastContactToDay("2024-05-06");
        p.setBonusCount(3);
        p.addMaxBonusArray();
        // Reads like a question but also records the answer: the argument 30 marks entry 2, and
        // entry 1 stays unset.
        p.isFirstClear(30);
        p.achievementChack(ConstantData::ACHI_HARD_STAGE_1_CLEAR, 0);
        p.setReviewCount(1);
    }
    PlayerInfo& p = restart();
    EXPECT_EQ(GameManager::getInstance()->getGameMode(), GameMode::Wind);
    EXPECT_EQ(p.getGold(), 256);
    EXPECT_EQ(p.getItem(ITEM::SnowStorm), 1);
    EXPECT_EQ(p.getStar(4, GameMode::Hard), 3);
    EXPECT_EQ(p.getStar(1, GameMode::Strong), 2);
    EXPECT_EQ(p.getChallengeStageNumber(GameMode::Hard), 5);
    EXPECT_EQ(p.getClearStageCount(GameMode::Hard), 1);
    EXPECT_FALSE(p.getIsBgm());
    EXPECT_TRUE(p.getIsEffect());
    EXPECT_TRUE(p.isPurchase());
    EXPECT_EQ(p.getLastContactToDay(), "2024-05-06");
    EXPECT_EQ(p.getBonusCount(), 3);
    EXPECT_EQ(p.getMaxBonusArrayCount(), 1);
    EXPECT_TRUE(p.getFirstClear(2));
    EXPECT_FALSE(p.getFirstClear(1));
    EXPECT_TRUE(p.getAchievementSuccess(Achievements::ACHI_HARD_STAGE_1_CLEAR));
    EXPECT_EQ(p.getReviewCount(), 1);
    EXPECT_EQ(savedValue("starCountHard"), "0");  // star totals reach the file only through exit
}

TEST_F(ProfileFile, StarRecordsOfOneStageKeepTheHigherCountInEitherOrder) {
    struct Case {
        std::string first, second;
    };
    for (const Case& c : {Case{"2", "3"}, Case{"3", "2"}, Case{"3", "3"}}) {
        SCOPED_TRACE(c.first + " then " + c.second);
        // Stage 3 is listed twice and stage 1 once, so two entries must remain, with stage 3 at
        // three stars whichever record comes first.
        writeRecords({{"saveVersionCode", "4"}, {"star", "3", c.first}, {"star", "3", c.second}, {"star", "1", "1"}});
        PlayerInfo& p = restart();
        EXPECT_EQ(p.getStar(3, GameMode::Normal), 3);
        EXPECT_EQ(p.getStarList(GameMode::Normal).size(), 2u);
        EXPECT_EQ(p.getClearStageCount(GameMode::Normal), 0);  // loading is not clearing
        // Merging the two records does not count as a save, so the version stays as the file had
        // it.
        EXPECT_EQ(p.getSaveVersionCode(), 4);
    }
}

// The version record comes last and must still be found. Of two gold records the later one wins,
// truth values are read in any letter case, and a day of "-" becomes empty.
TEST_F(ProfileFile, ReadingAcceptsAnyOrderAndIgnoresStrangers) {
    writeRecords({{"gold", "10"},
                  {"isBgm", "fALSE"},
                  {"somethingNew", "x"},
                  {"uuid", "from-file"},
                  {"gold", "20"},
                  {"lastContactToDay", "-"},
                  {"achievementSuccess", "36", "TRUE"},
                  {"achievementSuccess", "37", "True"},
                  {"firstClearList", "6", "True"},
                  {"saveVersionCode", "3"}});
    PlayerInfo& p = profile();
    EXPECT_EQ(p.getGold(), 20);
    EXPECT_FALSE(p.getIsBgm());
    // The uuid in the file is not taken over; the profile keeps one of its own.
    EXPECT_NE(p.getUUID(), "from-file");
    EXPECT_EQ(p.getLastContactToDay(), "");
    // Index 36 is the last of the 37 achievements. Index 37, like first-clear entry 6 of six, is
    // past the end and must be dropped without touching other entries.
    EXPECT_TRUE(p.getAchievementSuccess(Achievements::ACHI_WIND_STAGE_500_CLEAR));
    // Unknown types and indexes past the end are skipped quietly and do not count as a load
    // problem.
    EXPECT_TRUE(p.loadProblem().empty());
}

// A file is applied only when its version is higher than the one in memory. An equal version is
// refused too: 2 against 2 keeps the 300 gold, while 9 replaces it with 5.
TEST_F(ProfileFile, AnOlderFileIsNotAppliedOverANewerProfile) {
    PlayerInfo& p = profile();
    p.addGold(100);  // version 2 in memory and in the file
    writeRecords({{"saveVersionCode", "2"}, {"gold", "5"}});
    p.load();
    EXPECT_EQ(p.getGold(), 300);
    writeRecords({{"saveVersionCode", "9"}, {"gold", "5"}});
    p.load();
    EXPECT_EQ(p.getGold(), 5);
    EXPECT_EQ(p.getSaveVersionCode(), 9);
}

// Challenge stage 6 means that stages 1 to 5 were cleared, but only three are listed. The repair
// adds 4 and 5 with one star each, which makes 8, so it need not reach the remembered total of 10.
TEST_F(ProfileFile, LostStarsAreRepairedFromTheChallengeStageAndTheStarTotal) {
    writeRecords({{"saveVersionCode", "7"},
                  {"challengeStageNumber", "6"},
                  {"starCountNormal", "10"},
                  {"star", "1", "2"},
                  {"star", "2", "2"},
                  {"star", "3", "2"}});
    PlayerInfo& p = profile();
    std::vector<int> stars;
    for (const auto& s : p.getStarList(GameMode::Normal)) stars.push_back(s.starCount);
    EXPECT_EQ(stars, (std::vector<int>{2, 2, 2, 1, 1}));
    EXPECT_EQ(p.getStarList(GameMode::Normal).back().stageNumber, 5);
    // Stages added by the repair are not counted as cleared again.
    EXPECT_EQ(p.getClearStageCount(GameMode::Normal), 0);
    // The repair is not written by itself; the next save carries it.
    EXPECT_EQ(savedVersion(), 7);
    p.save();
    EXPECT_EQ(savedVersion(), 8);
}

TEST_F(ProfileFile, RepairUsesThreeStarsWhenTwoDoNotCoverTheLostTotal) {
    // Challenge 3 (stages 1 and 2), total 6 remembered, nothing listed: one star each, then
    // two (two calls), then three (two calls) until the deficit of four calls is spent.
    writeRecords({{"saveVersionCode", "2"}, {"challengeHardStageNumber", "3"}, {"starCountHard", "6"}});
    PlayerInfo& p = profile();
    ASSERT_EQ(p.getStarList(GameMode::Hard).size(), 2u);
    EXPECT_EQ(p.getStar(1, GameMode::Hard), 3);
    EXPECT_EQ(p.getStar(2, GameMode::Hard), 3);
    // Each mode is repaired from its own challenge stage and star total, so the loss in Hard must
    // add nothing to Normal.
    EXPECT_TRUE(p.getStarList(GameMode::Normal).empty());
}

TEST_F(ProfileFile, SettingsBackupRaisesTheChallengeStageAndTheNextSaveWritesIt) {
    engine::SettingsStore::setInt("CSN", 40);
    // Written out so that the value survives the restart below.
    engine::SettingsStore::save();
    std::vector<std::vector<std::string>> records{{"saveVersionCode", "3"}, {"challengeStageNumber", "12"}};
    // Stages 1 to 11 are all listed, which fits challenge stage 12, so the star repair has no
    // stage to add.
    for (int s = 1; s <= 11; ++s) records.push_back({"star", std::to_string(s), "3"});
    writeRecords(records);

    PlayerInfo& p = restart();
    EXPECT_EQ(p.getChallengeStageNumber(GameMode::Normal), 40);
    // The star check ran against the file's 12, so no stages 12 to 39 were invented.
    EXPECT_EQ(p.getStarList(GameMode::Normal).size(), 11u);
    // Loading raises the number in memory only; the file keeps 12 until something saves.
    EXPECT_EQ(savedValue("challengeStageNumber"), "12");
    p.save();
    EXPECT_EQ(savedValue("challengeStageNumber"), "40");
}

// The backup becomes the higher of the stored and the current number: 30 against 5 stays 30, 2
// against 9 becomes 9, and a missing key takes the current 7.
TEST_F(ProfileFile, SavePrefabNeverLowersAStoredBackup) {
    struct Case {
        const char* key;
        GameMode mode;
        // Empty means that the test stores no backup for this mode before the save.
        std::optional<int> stored;
        int current;
        int expected;
    };
    const Case cases[] = {
        {"CSN", GameMode::Normal, std::nullopt, 7, 7},
        {"CSH", GameMode::Hard, 30, 5, 30},
        {"CSW", GameMode::Wind, 4, 4, 4},
        {"CSS", GameMode::Strong, 2, 9, 9},
    };
    PlayerInfo& p = profile();
    for (const Case& c : cases) {
        p.setChallengeStageNumber(c.current, c.mode);
        if (c.stored) engine::SettingsStore::setInt(c.key, *c.stored);
    }
    // One call has to cover all four modes, whichever mode the game is in.
    GameManager::getInstance()->savePrefab();
    engine::SettingsStore::reload();  // read back what was flushed
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The default of -1 tells a key that was not written from one with a real stage number.
        EXPECT_EQ(engine::SettingsStore::getInt(c.key, -1), c.expected);
    }
}

// The steps share one profile and build on each other: "bgm off again" writes nothing only because
// the step before it switched the music off. A new step must fit the state left by those above it.
TEST_F(ProfileFile, SmallSettingsSaveOnlyWhenTheRulesSaySo) {
    PlayerInfo& p = profile();
    struct Step {
        const char* what;
        std::function<void()> act;
        bool writes;
    };
    const std::vector<Step> steps{
        {"review count below zero", [&] { p.setReviewCount(-3); }, true},
        {"purchase false", [&] { p.setIsPurchase(false); }, false},
        {"purchase true", [&] { p.setIsPurchase(true); }, true},
        {"bgm on while on", [&] { p.onBgm(); }, false},
        {"bgm off", [&] { p.offBgm(); }, true},
        {"bgm off again", [&] { p.offBgm(); }, false},
        {"effect off", [&] { p.offEffect(); }, true},
        {"effect on", [&] { p.onEffect(); }, true},
        {"effect on again", [&] { p.onEffect(); }, false},
        {"new day", [&] { EXPECT_TRUE(p.setLastContactToDay("2025-01-02")); }, true},
        {"same day", [&] { EXPECT_FALSE(p.setLastContactToDay("2025-01-02")); }, false},
        {"sign in", [&] { p.setIsSignIn(true); }, false},
        {"next count", [&] { p.addNextCount(); }, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Each save raises the version by one, so the difference counts the writes: a step that
        // saved twice would fail as well as one that did not save.
        const long before = savedVersion();
        s.act();
        EXPECT_EQ(savedVersion(), before + (s.writes ? 1 : 0));
    }
    // The first step passed -3, which is held at zero both in memory and in the file.
    EXPECT_EQ(p.getReviewCount(), 0);
    EXPECT_EQ(savedValue("reviewCount"), "0");
    // The sign-in state and the next count change in memory alone, which is why their steps expect
    // no write.
    EXPECT_TRUE(p.getIsSignIn());
    EXPECT_EQ(p.getNextCount(), 1);
    p.resetNextCount();
    EXPECT_EQ(p.getNextCount(), 0);
}

TEST_F(ProfileFile, LanguageLinesComeFromTheDeviceLanguageOrEnglish) {
    // Reads the source text files directly, one entry per line, so the expected words follow any
    // change to a translation.
    auto lines = [](const std::string& name) {
        std::vector<std::string> out;
        std::istringstream in(readText(std::filesystem::path(CANOPY_SOURCE_ASSETS) / "Resources" / (name + ".txt")));
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    };
    struct Case {
        const char* device;
        const char* file;
    };
    for (const Case& c : {Case{"en", "Tex/en"}, Case{"ko", "Tex/ko"}, Case{"pt", "Tex/pt"}, Case{"zz", "Tex/en"}}) {
        SCOPED_TRACE(c.device);
        // Set before restart() so that the new profile picks its lines for this language. "zz" has
        // no file of its own and falls back to English.
        Util::setLanguageOverride(c.device);
        PlayerInfo& p = restart();
        auto expected = lines(c.file);
        ASSERT_EQ(expected.size(), 8u);
        // The Strings values stand for line positions in the file: ExitMain is the first line,
        // LackOfTotem the seventh and Reward the last. Moving a line in one language file would
        // shift its texts.
        EXPECT_EQ(p.getLangugeString(Strings::ExitMain), expected[0]);
        EXPECT_EQ(p.getLangugeString(Strings::LackOfTotem), expected[6]);
        EXPECT_EQ(p.getLangugeString(Strings::Reward), expected[7]);
    }
}

}  // namespace
}  // namespace canopy::testing
