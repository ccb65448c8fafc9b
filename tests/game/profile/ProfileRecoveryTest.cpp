// A save that is cut short never costs the old profile, and a profile that cannot be read is
// kept aside for the player while the game goes on from the backup or from the defaults.
#include "tests/game/profile/ProfileFixture.h"

namespace canopy::testing {
namespace {

class ProfileRecovery : public ProfileFixture {};

TEST_F(ProfileRecovery, ASaveCutOffBeforeTheFinalRenameKeepsTheOldProfile) {
    PlayerInfo& p = profile();
    // The default 200 gold becomes 250 and this save goes through, so 250 is the last good state
    // that the restart must find.
    p.addGold(50);
    const std::string before = readText(file());
    std::string seenInTemp;
    // The hook runs between writing the temporary file and renaming it; returning false stands for
    // the cut. It also overwrites seenInTemp on each attempt, so after two failed saves the text
    // of the second one is left: 250 + 10 = 260.
    engine::AtomicFile::beforeReplace = [&](const std::filesystem::path& temp, const std::filesystem::path&) {
        seenInTemp = readText(temp);
        return false;
    };
    engine::Log::clearErrors();
    EXPECT_FALSE(p.save());
    p.addGold(10);  // the in-memory value changes, the write fails again

    // The new text was complete in the temporary file when the cut came.
    EXPECT_NE(seenInTemp.find("{\"dataType\":\"gold\",\"data1\":\"260\",\"data2\":null}"), std::string::npos);
    EXPECT_EQ(readText(file()), before);
    EXPECT_FALSE(engine::Log::errors().empty());

    // The hook is static and outlives a restart, so it is taken off first; otherwise saves of the
    // restarted profile would be refused as well.
    engine::AtomicFile::beforeReplace = nullptr;
    PlayerInfo& again = restart();
    EXPECT_EQ(again.getGold(), 250);
    EXPECT_TRUE(again.loadProblem().empty());
}

TEST_F(ProfileRecovery, EachSaveKeepsThePreviousFileAsBackup) {
    PlayerInfo& p = profile();
    p.addGold(1);
    // Read between the two saves: this text has 201 gold, the next save writes 203 and leaves the
    // 201 text in the backup.
    const std::string previous = readText(file());
    p.addGold(2);
    EXPECT_EQ(readText(PlayerInfo::backupFile()), previous);
    EXPECT_NE(readText(file()), previous);
}

// One file the loader must refuse as a whole; what labels the case in a failure message and text
// is the complete content of the file.
struct Unreadable {
    const char* what;
    std::string text;
};

// The cases run from broken JSON over a wrong outer shape to records with a missing or malformed
// value. The list is a function static, built on the first call, so the returned reference stays
// valid.
const std::vector<Unreadable>& unreadableFiles() {
    static const std::vector<Unreadable> cases{
        {"cut-off JSON", R"([{"dataType":"gold","data1":"2)"},
        {"empty file", ""},
        {"not a list", R"({"dataType":"gold","data1":"20","data2":null})"},
        {"not an object", R"(["gold"])"},
        {"no dataType", R"([{"data1":"20","data2":null}])"},
        {"no data1", R"([{"dataType":"gold","data2":null}])"},
        {"number not text", R"([{"dataType":"gold","data1":20,"data2":null}])"},
        {"integer with junk", R"([{"dataType":"gold","data1":"20g","data2":null}])"},
        {"decimal point", R"([{"dataType":"reviewCount","data1":"1.0","data2":null}])"},
        {"null integer", R"([{"dataType":"challengeStageNumber","data1":null,"data2":null}])"},
        {"bad boolean", R"([{"dataType":"isBgm","data1":"yes","data2":null}])"},
        {"star without count", R"([{"dataType":"star","data1":"3","data2":null}])"},
        {"flag with bad value", R"([{"dataType":"achievementSuccess","data1":"2","data2":"1"}])"},
        {"grant without id", R"([{"dataType":"grant","data1":"order","data2":null}])"},
        {"grant id with a space", R"([{"dataType":"grant","data1":"coupon","data2":"a b"}])"},
    };
    return cases;
}

TEST_F(ProfileRecovery, AnUnreadableProfileIsKeptAsideAndTheGameStartsFromDefaults) {
    for (const Unreadable& c : unreadableFiles()) {
        SCOPED_TRACE(c.what);
        // Each case needs a bare directory: a backup left by the case before would be used instead
        // of the defaults, and an older kept copy would spoil the count of one.
        std::filesystem::remove_all(dir_ / "Save");
        writeText(file(), c.text);
        engine::Log::clearErrors();
        PlayerInfo& p = restart();

        auto kept = keptAside();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(readText(kept[0]), c.text);
        EXPECT_EQ(p.unreadableCopy(), kept[0]);
        ASSERT_EQ(engine::Log::errors().size(), 1u);
        EXPECT_NE(engine::Log::errors()[0].find(file().string()), std::string::npos);
        EXPECT_FALSE(p.loadProblem().empty());
        EXPECT_NE(p.loadProblem().find(kept[0].filename().string()), std::string::npos);

        EXPECT_EQ(p.getGold(), 200);
        EXPECT_TRUE(p.getIsLoading());
        EXPECT_EQ(savedValue("gold"), "200");  // a readable profile is in place again

        // Later saves leave the kept file alone.
        p.addGold(5);
        p.addGold(5);
        EXPECT_EQ(readText(kept[0]), c.text);
        EXPECT_EQ(keptAside().size(), 1u);
    }
}

TEST_F(ProfileRecovery, AnUnreadableProfileFallsBackToTheLastGoodCopy) {
    {
        PlayerInfo& p = profile();
        p.setStar(3, 2, GameMode::Normal);
        p.addGold(100);  // the backup now holds the star, the profile also the gold
    }
    const std::string garbage = "\x01\x02 not a profile";
    writeText(file(), garbage);

    PlayerInfo& p = restart();
    EXPECT_EQ(p.getStar(3, GameMode::Normal), 2);
    // The backup is one save behind the profile, so the 100 gold of the last save is lost (200,
    // not 300) while the star from the save before is still there.
    EXPECT_EQ(p.getGold(), 200);
    EXPECT_NE(p.loadProblem().find("backup"), std::string::npos);
    auto kept = keptAside();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readText(kept[0]), garbage);
    // The profile was rewritten from the backup, so the next run reads it without trouble.
    PlayerInfo& next = restart();
    EXPECT_TRUE(next.loadProblem().empty());
    EXPECT_EQ(next.getStar(3, GameMode::Normal), 2);
    EXPECT_EQ(keptAside().size(), 1u);
}

TEST_F(ProfileRecovery, WhenTheBackupIsUnreadableTooBothAreKept) {
    // Both texts are valid JSON lists whose element is not an object, and they differ so that each
    // kept copy can be told from the other.
    writeText(file(), "[1]");
    writeText(PlayerInfo::backupFile(), "[2]");
    PlayerInfo& p = restart();
    EXPECT_EQ(p.getGold(), 200);
    auto kept = keptAside();
    ASSERT_EQ(kept.size(), 2u);
    std::vector<std::string> texts{readText(kept[0]), readText(kept[1])};
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"[1]", "[2]"}));
    EXPECT_FALSE(std::filesystem::exists(PlayerInfo::backupFile()));
    EXPECT_NE(p.loadProblem().find("new profile"), std::string::npos);
}

TEST_F(ProfileRecovery, AMissingProfileNextToABackupContinuesFromTheBackup) {
    {
        PlayerInfo& p = profile();
        // The two saves take 200 to 220 and then 250; the backup holds the 220 state, which is
        // what the restart finds once the profile is gone.
        p.addGold(20);
        p.addGold(30);
    }
    std::filesystem::remove(file());
    PlayerInfo& p = restart();
    EXPECT_EQ(p.getGold(), 220);
    EXPECT_TRUE(std::filesystem::exists(file()));
}

}  // namespace
}  // namespace canopy::testing
