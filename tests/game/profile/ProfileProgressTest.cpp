// Progress rules of the profile: star results and their reports, gold and items, the bonus
// bar, achievement confirmations and first-clear events.
#include "game/manager/GameData.h"
#include "game/platform/ConstantData.h"
#include "tests/game/profile/ProfileFixture.h"

namespace canopy::testing {
namespace {

using Arg = Adapter::Arg;
// A sent message in a form that can be compared and printed. The tests below change a profile,
// collect the messages this caused with sentSince, and compare them with expected ones built by
// board, unlock and steps. Saves are watched in the same way, through the version counter in the
// written file, which rises by one for each save.
struct Msg {
    MESSAGE code;
    std::vector<Arg> args;
};
// Copies the messages from index `from` on. A test notes the size of the sent list before an
// action and passes it here, so messages of earlier actions stay out; when nothing was sent the
// result is empty.
std::vector<Msg> sentSince(std::size_t from) {
    std::vector<Msg> out;
    const auto& all = Adapter::sent();
    for (std::size_t i = from; i < all.size(); ++i) out.push_back({static_cast<MESSAGE>(all[i].code), all[i].args});
    return out;
}
// The id becomes a std::string and the number an int64, the two kinds an argument can hold.
// Variants are equal only when they hold the same kind, so this has to match what was recorded.
Msg board(const char* id, std::int64_t v) { return {MESSAGE::LEADERBOARDS_UPLOAD, {std::string(id), v}}; }
Msg unlock(const char* id) { return {MESSAGE::ACHIEVEMENTS_UNLOCK, {std::string(id)}}; }
Msg steps(const char* id, std::int64_t v) { return {MESSAGE::ACHIEVEMENTS_STEP, {std::string(id), v}}; }
// Equality includes the order of the arguments, and comparing whole vectors of messages also fixes
// the order in which they are sent.
bool operator==(const Msg& a, const Msg& b) { return a.code == b.code && a.args == b.args; }
// GoogleTest finds this function by its name and prints messages with it when a comparison fails.
void PrintTo(const Msg& m, std::ostream* os) {
    *os << static_cast<int>(m.code) << "(";
    for (const auto& a : m.args) {
        if (std::holds_alternative<std::string>(a))
            *os << std::get<std::string>(a) << " ";
        else
            *os << std::get<std::int64_t>(a) << " ";
    }
    *os << ")";
}

// The messages expected after a saved star result, in sending order: the leaderboard, the unlock
// from three stars on, then nine step reports from the highest threshold down. A total of 2 gives
// ten messages and a total of 3 gives eleven.
std::vector<Msg> starReports(int total) {
    namespace CD = ConstantData;
    std::vector<Msg> out{board(CD::LEADERBOARD_STAR, total)};
    if (total > 2) out.push_back(unlock(CD::ACHI_STAR_3_GET));
    const std::pair<int, const char*> table[] = {
        {6000, CD::ACHI_STAR_6000_GET}, {5000, CD::ACHI_STAR_5000_GET}, {4000, CD::ACHI_STAR_4000_GET},
        {3000, CD::ACHI_STAR_3000_GET}, {1500, CD::ACHI_STAR_1500_GET}, {900, CD::ACHI_STAR_900_GET},
        {500, CD::ACHI_STAR_500_GET},   {100, CD::ACHI_STAR_100_GET},   {50, CD::ACHI_STAR_50_GET}};
    // Steps never exceed their threshold: with 60 stars the report for 50 says 50, while the one
    // for 100 says 60.
    for (const auto& [threshold, id] : table) out.push_back(steps(id, std::min(total, threshold)));
    return out;
}

class ProfileStars : public ProfileFixture {};

TEST_F(ProfileStars, ANewResultIsCountedReportedAndSaved) {
    namespace CD = ConstantData;
    PlayerInfo& p = profile();
    // Read after profile(), since the first start is what creates the file; parsing the empty text
    // of a missing file would throw.
    const long version = savedVersion();
    p.setStar(12, 2, GameMode::Normal);

    EXPECT_EQ(p.getStar(12, GameMode::Normal), 2);
    EXPECT_EQ(p.getStageButtonStar(12, GameMode::Normal), 2);
    EXPECT_EQ(p.getClearStageCount(GameMode::Normal), 1);
    // The stars and the clear count go out in a single save.
    EXPECT_EQ(savedVersion(), version + 1);
    // A first clear sends the stage reports before the star reports, and the steps run from 500
    // down to 10. Comparing from index 0 also shows that starting the game sent nothing.
    std::vector<Msg> expected{board(CD::LEADERBOARD_STAGE, 1),    unlock(CD::ACHI_STAGE_1_CLEAR),
                              steps(CD::ACHI_STAGE_500_CLEAR, 1), steps(CD::ACHI_STAGE_300_CLEAR, 1),
                              steps(CD::ACHI_STAGE_100_CLEAR, 1), steps(CD::ACHI_STAGE_50_CLEAR, 1),
                              steps(CD::ACHI_STAGE_10_CLEAR, 1)};
    for (auto& m : starReports(2)) expected.push_back(m);
    EXPECT_EQ(sentSince(0), expected);
}

// Stage 12 is already cleared, so its clear count stays 1 and no stage reports follow. A result of
// 0 or 1 neither saves nor sends, while an equal 2 and a better 3 each save once and send the star
// reports again.
TEST_F(ProfileStars, AWorseResultChangesNothingAnEqualOneIsRewritten) {
    PlayerInfo& p = profile();
    p.setStar(12, 2, GameMode::Normal);
    struct Case {
        int star;
        bool saved;
    };
    for (const Case& c : {Case{1, false}, Case{0, false}, Case{2, true}, Case{3, true}}) {
        SCOPED_TRACE(c.star);
        const long version = savedVersion();
        const std::size_t before = Adapter::sent().size();
        // Worked out before the call, because the stored result changes during the loop and the
        // expected one is the better of the two.
        const int expectedStars = std::max(c.star, p.getStar(12, GameMode::Normal));
        p.setStar(12, c.star, GameMode::Normal);
        EXPECT_EQ(p.getStar(12, GameMode::Normal), expectedStars);
        EXPECT_EQ(p.getClearStageCount(GameMode::Normal), 1);
        EXPECT_EQ(savedVersion(), version + (c.saved ? 1 : 0));
        EXPECT_EQ(sentSince(before), c.saved ? starReports(p.getAllStars()) : std::vector<Msg>{});
    }
}

TEST_F(ProfileStars, EachModeHasItsOwnListCountAndReports) {
    namespace CD = ConstantData;
    struct Case {
        GameMode mode;
        const char* board;
        const char* first;
        const char* ten;
    };
    const Case cases[] = {
        {GameMode::Hard, CD::LEADERBOARD_STAGE_HARD, CD::ACHI_HARD_STAGE_1_CLEAR, CD::ACHI_HARD_STAGE_10_CLEAR},
        {GameMode::Wind, CD::LEADERBOARD_STAGE_WIND, CD::ACHI_WIND_STAGE_1_CLEAR, CD::ACHI_WIND_STAGE_10_CLEAR},
        {GameMode::Strong, CD::LEADERBOARD_STAGE_STR, CD::ACHI_STR_STAGE_1_CLEAR, CD::ACHI_STR_STAGE_10_CLEAR},
    };
    PlayerInfo& p = profile();
    for (const Case& c : cases) {
        SCOPED_TRACE(gameModeName(c.mode));
        // Messages of the modes already played are still in the list, so each mode looks only at
        // those sent after this point.
        const std::size_t before = Adapter::sent().size();
        p.setStar(7, 3, c.mode);
        EXPECT_EQ(p.getStar(7, c.mode), 3);
        EXPECT_EQ(p.getClearStageCount(c.mode), 1);
        auto sent = sentSince(before);
        // Protects the fixed positions used below. They follow the order of a first clear: board
        // at 0, first-clear unlock at 1, steps for 500, 300, 100 and 50 at 2 to 5, and the step
        // for 10 at 6.
        ASSERT_GE(sent.size(), 7u);
        EXPECT_EQ(sent[0], board(c.board, 1));
        EXPECT_EQ(sent[1], unlock(c.first));
        EXPECT_EQ(sent[6], steps(c.ten, 1));
    }
    EXPECT_EQ(p.getStar(7, GameMode::Normal), 0);
    EXPECT_EQ(p.getClearStageCount(GameMode::Normal), 0);
    // Three stars in each of three modes make 9, so the overall total adds up the modes although
    // their lists are separate.
    EXPECT_EQ(p.getAllStars(), 9);
}

// Refused calls must leave no trace: the file keeps its version and no message goes out.
TEST_F(ProfileStars, ModesOutsideTheFourAndBadStagesAreRefused) {
    PlayerInfo& p = profile();
    const auto bad = static_cast<GameMode>(4);
    const long version = savedVersion();
    p.setStar(3, 3, bad);
    p.setStar(0, 3, GameMode::Normal);
    p.setStar(-2, 3, GameMode::Normal);
    EXPECT_FALSE(p.setChallengeStageNumber(9, bad));
    EXPECT_EQ(p.getStar(3, bad), 0);
    EXPECT_EQ(savedVersion(), version);
    EXPECT_TRUE(Adapter::sent().empty());

    // Cleared here so that the list holds just the lines of the two getters below, which each
    // answer 0 and log once for an unknown mode.
    engine::Log::clearErrors();
    EXPECT_EQ(p.getChallengeStageNumber(bad), 0);
    EXPECT_EQ(p.getClearStageCount(bad), 0);
    EXPECT_EQ(engine::Log::errors(), (std::vector<std::string>{"ERROR", "ERROR"}));
}

// The cases build on each other, starting from stage 1. Moving to 5 is accepted, 4 and a second 5
// are refused, and 6 is accepted; the return value says whether the number changed, and a refused
// call does not save.
TEST_F(ProfileStars, ChallengeStageOnlyGrows) {
    PlayerInfo& p = profile();
    struct Case {
        int n;
        bool changes;
        int after;
    };
    for (const Case& c :
         {Case{1, false, 1}, Case{5, true, 5}, Case{4, false, 5}, Case{5, false, 5}, Case{6, true, 6}}) {
        SCOPED_TRACE(c.n);
        const long version = savedVersion();
        EXPECT_EQ(p.setChallengeStageNumber(c.n, GameMode::Wind), c.changes);
        EXPECT_EQ(p.getChallengeStageNumber(GameMode::Wind), c.after);
        EXPECT_EQ(savedVersion(), version + (c.changes ? 1 : 0));
    }
}

// The overall total leaves out stage 90000 but counts 89999, so it is 3 + 1 + 2 = 6. The Normal
// total is 3 + 3 + 1 = 7. The file has no remembered count for Normal, so the 7 there must come
// from the stars, while Wind keeps its remembered 5 although its stars add up to 2.
TEST_F(ProfileStars, StarTotalSkipsSpecialStagesAndModeTotalsRaiseTheRemembered) {
    writeRecords({{"star", "1", "3"},
                  {"star", "90000", "3"},
                  {"star", "89999", "1"},
                  {"star_wind", "2", "2"},
                  {"starCountWind", "5"}});
    PlayerInfo& p = profile();
    EXPECT_EQ(p.getAllStars(), 6);
    EXPECT_EQ(p.getModeStars(GameMode::Normal), 7);  // the mode total counts every entry
    EXPECT_EQ(p.getStarCountArray(GameMode::Normal), 7);
    EXPECT_EQ(p.getModeStars(GameMode::Wind), 2);
    EXPECT_EQ(p.getStarCountArray(GameMode::Wind), 5);  // never lowered
}

TEST_F(ProfileStars, HardOpenIsReportedOnANewNormalClearFromChallengeHundred) {
    PlayerInfo& p = profile();
    p.setChallengeStageNumber(99, GameMode::Normal);
    // Call it with a stage that has no result yet, because replaying a cleared stage sends star
    // reports only. That is why the calls below use 99, 5 and 6.
    auto reportsHardOpen = [&](int stage) {
        const std::size_t before = Adapter::sent().size();
        p.setStar(stage, 1, GameMode::Normal);
        for (const auto& m : sentSince(before))
            if (m == unlock(ConstantData::ACHI_HARD_OPEN)) return true;
        return false;
    };
    EXPECT_FALSE(reportsHardOpen(99));
    p.setChallengeStageNumber(100, GameMode::Normal);
    EXPECT_TRUE(reportsHardOpen(5));
    // Confirms the achievement, after which a new clear no longer reports it even though the
    // challenge stage is still 100.
    p.achievementChack(ConstantData::ACHI_HARD_OPEN, 0);
    EXPECT_FALSE(reportsHardOpen(6));
}

class ProfileGold : public ProfileFixture {};

TEST_F(ProfileGold, GoldNeverGoesBelowZeroAndTextMustBeAWholeNumber) {
    struct Case {
        const char* what;
        std::function<bool(PlayerInfo&)> act;  // the operation's answer, true for void ones
        int start, after;
        bool answer;
    };
    // useGold spends the size of the number whatever its sign: -30 of 40 leaves 10, and -50 is
    // refused because 50 is more than 40. addGold ignores negative amounts in both forms. The
    // comma expressions return true where the operation has no answer of its own.
    const Case cases[] = {
        {"use -50 of 40", [](PlayerInfo& p) { return p.useGold(-50); }, 40, 40, false},
        {"use 40 of 40", [](PlayerInfo& p) { return p.useGold(40); }, 40, 0, true},
        {"use -30 of 40", [](PlayerInfo& p) { return p.useGold(-30); }, 40, 10, true},
        {"add -5", [](PlayerInfo& p) { return p.addGold(-5), true; }, 40, 40, true},
        {"add 7", [](PlayerInfo& p) { return p.addGold(7), true; }, 40, 47, true},
        {"add text 25", [](PlayerInfo& p) { return p.addGold(std::string("25")), true; }, 40, 65, true},
        {"add text -25", [](PlayerInfo& p) { return p.addGold(std::string("-25")), true; }, 40, 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir_ / "Save");
        writeRecords({{"gold", std::to_string(c.start)}});
        PlayerInfo& p = restart();
        EXPECT_EQ(c.act(p), c.answer);
        EXPECT_EQ(p.getGold(), c.after);
        EXPECT_EQ(savedValue("gold"), std::to_string(c.after));
    }
}

// This is stricter than loading a profile: " 5" and "+5" are refused here, while a gold record of
// " 900 " or "+900" loads as 900. A refused text leaves the first-run gold of 200, does not save,
// and is quoted in a single log line.
TEST_F(ProfileGold, GoldTextThatIsNotAWholeNumberAddsNothingAndSaysWhy) {
    PlayerInfo& p = profile();
    for (const char* text : {"12abc", " 5", "5 ", "+5", "", "1.5", "1,000", "99999999999", "0x10"}) {
        SCOPED_TRACE(text);
        engine::Log::clearErrors();
        const long version = savedVersion();
        p.addGold(std::string(text));
        EXPECT_EQ(p.getGold(), 200);
        EXPECT_EQ(savedVersion(), version);
        ASSERT_EQ(engine::Log::errors().size(), 1u);
        EXPECT_NE(engine::Log::errors()[0].find(text), std::string::npos);
    }
}

// A first run holds two of each item tested here, so the third use must fail without a save.
TEST_F(ProfileGold, ItemsAreSpentToZeroAndBought) {
    PlayerInfo& p = profile();
    EXPECT_TRUE(p.useItem(ITEM::EarthQuake));
    EXPECT_TRUE(p.useItem(ITEM::EarthQuake));
    const long version = savedVersion();
    EXPECT_FALSE(p.useItem(ITEM::EarthQuake));
    EXPECT_EQ(savedVersion(), version);
    EXPECT_EQ(p.getItem(ITEM::EarthQuake), 0);

    struct Case {
        ITEM item;
        int number;
        int after;
    };
    // The stock carries over from case to case: 2 + 1 = 3, then 3 + 3 = 6, and buying -2 or 0
    // changes nothing.
    for (const Case& c : {Case{ITEM::SnowStorm, 1, 3}, Case{ITEM::SnowStorm, 3, 6}, Case{ITEM::SnowStorm, -2, 6},
                          Case{ITEM::TargetAcquisition, 0, 2}}) {
        p.buyItme(c.item, c.number);
        EXPECT_EQ(p.getItem(c.item), c.after);
    }
    EXPECT_EQ(savedValue("itemNumber_SnowStorm"), "6");
    EXPECT_EQ(savedValue("itemNumber_EarthQuake"), "0");
    // An item outside the known ones reads as an empty stock and cannot be used.
    EXPECT_EQ(p.getItem(static_cast<ITEM>(3)), 0);
    EXPECT_FALSE(p.useItem(static_cast<ITEM>(3)));
}

TEST_F(ProfileGold, BonusBarStopsAtItsLastStepButStillPays) {
    PlayerInfo& p = profile();
    // The last step is the last index of the bonus table, so 13 means fourteen entries. The assert
    // ties the fixed numbers below to the size of that table.
    const int last = static_cast<int>(GameData::getInstance()->needBonusPoint.size()) - 1;
    ASSERT_EQ(last, 13);
    for (int i = 0; i < last; ++i) p.addMaxBonusArray();
    EXPECT_EQ(p.getMaxBonusArrayCount(), 13);
    // Each step pays one gold, so thirteen steps raise 200 to 213. The next call pays one more,
    // but the count must stay at 13 because a higher one would point past the table.
    EXPECT_EQ(p.getGold(), 213);
    p.addMaxBonusArray();
    EXPECT_EQ(p.getMaxBonusArrayCount(), 13);
    EXPECT_EQ(p.getGold(), 214);
    EXPECT_EQ(savedValue("maxBonusArrayCount"), "13");
    p.setBonusCount(4);
    EXPECT_EQ(savedValue("bonusCount"), "4");
}

class ProfileAchievements : public ProfileFixture {};

// Confirmation checks the profile's own numbers: 49 clears do not set the flag for 50, and ten
// Hard clears do not count for the Normal flag for 10. Stars are added up over the modes. The
// cases with no records show that the first-clear and three-star flags are set without any such
// count.
TEST_F(ProfileAchievements, ConfirmationSetsTheFlagOnlyWhenTheConditionHolds) {
    namespace CD = ConstantData;
    using A = Achievements;
    struct Case {
        const char* id;
        A flag;
        std::vector<std::vector<std::string>> file;
        bool set;
    };
    std::vector<std::vector<std::string>> stars49, stars50;
    // Seventeen stages with 3 stars give 51; lowering the last one to 1 gives 49, just below the
    // threshold.
    for (int s = 1; s <= 17; ++s) stars49.push_back({"star", std::to_string(s), "3"});  // 51 stars
    stars49.back()[2] = "1";                                                            // 49
    // Copied before the Hard star is added, so stars49 stays at 49 and this list reaches 50.
    stars50 = stars49;
    stars50.push_back({"star_hard", "1", "1"});  // 50 over two modes
    const std::vector<Case> cases{
        {CD::ACHI_STAGE_50_CLEAR, A::ACHI_STAGE_50_CLEAR, {{"clearStageCount", "49"}}, false},
        {CD::ACHI_STAGE_50_CLEAR, A::ACHI_STAGE_50_CLEAR, {{"clearStageCount", "50"}}, true},
        {CD::ACHI_STAGE_10_CLEAR, A::ACHI_STAGE_10_CLEAR, {{"clearHardStageCount", "10"}}, false},
        {CD::ACHI_HARD_STAGE_10_CLEAR, A::ACHI_HARD_STAGE_10_CLEAR, {{"clearHardStageCount", "10"}}, true},
        {CD::ACHI_WIND_STAGE_500_CLEAR, A::ACHI_WIND_STAGE_500_CLEAR, {{"clearWindStageCount", "499"}}, false},
        {CD::ACHI_STR_STAGE_300_CLEAR, A::ACHI_STR_STAGE_300_CLEAR, {{"clearStrongStageCount", "300"}}, true},
        {CD::ACHI_STAR_50_GET, A::ACHI_STAR_50_GET, stars49, false},
        {CD::ACHI_STAR_50_GET, A::ACHI_STAR_50_GET, stars50, true},
        {CD::ACHI_STAGE_1_CLEAR, A::ACHI_STAGE_1_CLEAR, {}, true},
        {CD::ACHI_STAR_3_GET, A::ACHI_STAR_3_GET, {}, true},
        {CD::ACHI_WIND_STAGE_1_CLEAR, A::ACHI_WIND_STAGE_1_CLEAR, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::filesystem::remove_all(dir_ / "Save");
        writeRecords(c.file);
        PlayerInfo& p = restart();
        const long version = savedVersion();
        p.achievementChack(c.id, 0);
        EXPECT_EQ(p.getAchievementSuccess(c.flag), c.set);
        EXPECT_EQ(savedVersion(), version + (c.set ? 1 : 0));
        // Checks the other flags as well, so an id that is mapped to the wrong flag is noticed.
        for (int i = 0; i < kAchievementCount; ++i)
            if (i != static_cast<int>(c.flag)) {
                EXPECT_FALSE(p.getAchievementSuccess(static_cast<A>(i))) << i;
            }
    }
}

TEST_F(ProfileAchievements, UnknownIdsChangeNothingAndUnconfirmedReportsAreSentAgain) {
    writeRecords({{"clearStageCount", "49"}});
    PlayerInfo& p = profile();
    const long version = savedVersion();
    p.achievementChack("canopy.achi.nothing", 0);
    p.achievementChack(ConstantData::ACHI_STAGE_50_CLEAR, 50);  // the step reported is not trusted
    EXPECT_EQ(savedVersion(), version);
    // Stage 200 is a new clear and takes the count from 49 to 50. The step report goes out because
    // the refused confirmation above left the flag unset.
    p.setStar(200, 1, GameMode::Normal);
    auto sent = sentSince(0);
    EXPECT_NE(std::find(sent.begin(), sent.end(), steps(ConstantData::ACHI_STAGE_50_CLEAR, 50)), sent.end());
    // Once confirmed, the report stops.
    p.achievementChack(ConstantData::ACHI_STAGE_50_CLEAR, 0);
    // Without this the search below would find the report sent for stage 200.
    Adapter::clearSent();
    p.setStar(201, 1, GameMode::Normal);
    sent = sentSince(0);
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const Msg& m) {
                                // Tests for arguments first, since reading the first one of an
                                // empty list would be undefined.
                                return !m.args.empty() &&
                                       m.args[0] == Arg(std::string(ConstantData::ACHI_STAGE_50_CLEAR));
                            }),
              0);
    // The next milestone is still reported, now with the 51 clears reached by stage 201.
    EXPECT_NE(std::find(sent.begin(), sent.end(), steps(ConstantData::ACHI_STAGE_100_CLEAR, 51)), sent.end());
}

// The fraction is cut, not rounded: 2 of 3 gives 66 and 6 of 7 gives 85. More than the maximum,
// such as 80 of 40, stops at 100.
TEST_F(ProfileAchievements, PercentIsTheWholePartCappedAtHundred) {
    struct Case {
        int max, now, expected;
    };
    for (const Case& c : {Case{40, 10, 25}, Case{40, 80, 100}, Case{3, 1, 33}, Case{3, 2, 66}, Case{40, 0, 0},
                          Case{40, 40, 100}, Case{7, 6, 85}}) {
        EXPECT_EQ(PlayerInfo::achievementPercent(c.max, c.now), c.expected) << c.max << " " << c.now;
    }
}

// Every stage is tried twice. A milestone sends its event and saves in the first round and does
// neither in the second, while 21 and 0 do nothing in both.
TEST_F(ProfileAchievements, FirstClearEventsAreSentOncePerMilestone) {
    PlayerInfo& p = profile();
    struct Case {
        int stage;
        int index;  // -1: not a milestone
    };
    for (const Case& c :
         {Case{10, 0}, Case{20, 1}, Case{30, 2}, Case{50, 3}, Case{75, 4}, Case{100, 5}, Case{21, -1}, Case{0, -1}}) {
        SCOPED_TRACE(c.stage);
        for (int round = 0; round < 2; ++round) {
            Adapter::clearSent();
            const long version = savedVersion();
            p.isFirstClear(c.stage);
            const bool fires = c.index >= 0 && round == 0;
            // The assert makes sure there is a message before the first one is read below.
            ASSERT_EQ(Adapter::sent().size(), fires ? 1u : 0u);
            EXPECT_EQ(savedVersion(), version + (fires ? 1 : 0));
            if (fires) {
                EXPECT_EQ(sentSince(0)[0],
                          (Msg{MESSAGE::FIREBASE_EVENT,
                               {"Stage" + std::to_string(c.stage), std::string("FirstClear"), std::int64_t{1}}}));
            }
        }
        if (c.index >= 0) {
            EXPECT_TRUE(p.getFirstClear(c.index));
        }
    }
    // The flags survive a restart, so nothing is sent twice across runs either.
    PlayerInfo& again = restart();
    again.isFirstClear(20);
    EXPECT_TRUE(Adapter::sent().empty());
}

}  // namespace
}  // namespace canopy::testing
