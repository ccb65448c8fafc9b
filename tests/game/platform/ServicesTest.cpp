// The local service modules on their own: coupons, the games service's storage, the
// analytics log's rotation and the configuration's checks.
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "engine/core/AtomicFile.h"
#include "game/platform/ServiceStart.h"
#include "game/platform/SocialManager.h"
#include "game/platform/services/AchievementCatalog.h"
#include "game/platform/services/CodeHash.h"
#include "game/platform/services/GamesService.h"
#include "game/platform/services/Reward.h"
#include "tests/game/platform/PlatformFixture.h"

namespace canopy::testing {
namespace {

namespace CD = ConstantData;
namespace fs = std::filesystem;

// Tests that call the service modules mostly directly. Stored state is checked by dropping the
// world with restart() or resetWorld() and fetching the instances again, since pointers from
// before then must not be used.
class Services : public PlatformFixture {};

TEST_F(Services, ACouponCodeWorksOnceEvenAcrossRestarts) {
    ServiceConfig config;
    config.couponSalt = "test-salt";
    // The configuration holds only the salted hash of a code and the gold it pays. Letter case,
    // spaces and hyphens do not count: "spring-2024" and "Spring 2024" below both match this
    // entry.
    config.coupons = {{CodeHash::ofCode("test-salt", "SPRING2024"), 250}};
    ServiceConfig::set(config);
    PlayerInfo& p = profile();
    // The message opens the coupon panel, so it has to be sent before existing() is dereferenced.
    Adapter::getInstance()->send(MESSAGE::REWARD);
    Reward& reward = *Reward::existing();
    ASSERT_TRUE(reward.isOpen());
    EXPECT_EQ(reward.redeem("  ").outcome, Reward::Outcome::Empty);
    EXPECT_EQ(reward.redeem("SPRING2025").outcome, Reward::Outcome::Unknown);
    const auto granted = reward.redeem("spring-2024");
    EXPECT_EQ(granted.outcome, Reward::Outcome::Granted);
    EXPECT_EQ(granted.gold, 250);
    EXPECT_EQ(p.getGold(), 200 + 250);
    EXPECT_EQ(reward.redeem("SPRING2024").outcome, Reward::Outcome::AlreadyUsed);

    PlayerInfo& again = restart();
    // Set again so that the code is still a known one after the restart; the refusal must then
    // come from what was saved, not from a missing entry.
    ServiceConfig::set(config);
    Adapter::getInstance()->send(MESSAGE::REWARD);
    EXPECT_EQ(Reward::existing()->redeem("Spring 2024").outcome, Reward::Outcome::AlreadyUsed);
    EXPECT_EQ(again.getGold(), 450);
    EXPECT_EQ(std::string(fs::path(Reward::redeemedFile()).filename()), "redeemed.json");
    EXPECT_EQ(readText(Reward::redeemedFile()).find("SPRING"), std::string::npos) << "only hashes are kept";
}

// Coupons under damaged files and failed saves. The profile's save decides whether a code was
// used, while the separate redeemed list carries notes such as a payment still pending.
class Coupons : public PlatformFixture {
protected:
    // The base class reloads the configuration in its own SetUp(), so the test coupons can be set
    // only after it.
    void SetUp() override {
        PlatformFixture::SetUp();
        config_.couponSalt = "test-salt";
        config_.coupons = {{CodeHash::ofCode("test-salt", "SPRING2024"), 250},
                           {CodeHash::ofCode("test-salt", "AUTUMN"), 40}};
        ServiceConfig::set(config_);
    }
    // A new process: the profile, then the services' start (waiting coupons delivered).
    PlayerInfo& start() {
        // The coupons must be configured before afterWait(), which pays out the waiting ones. The
        // returned reference is good only until the next start.
        PlayerInfo& p = restart();
        ServiceConfig::set(config_);
        ServiceStart::afterWait();
        return p;
    }
    // Opens the panel, redeems and closes it again, so each call begins with a fresh panel; the
    // outcome is copied out before the close.
    static Reward::Outcome redeem(const std::string& code) {
        Adapter::getInstance()->send(MESSAGE::REWARD);
        const Reward::Outcome o = Reward::existing()->redeem(code).outcome;
        Reward::existing()->close();
        return o;
    }
    std::string hashOf(const std::string& code) const { return CodeHash::ofCode(config_.couponSalt, code); }
    ServiceConfig config_;
};

// One code is redeemed, then the list is damaged in a different way before each new start. The
// gold must stay at 200 + 250 = 450 whatever the list says.
TEST_F(Coupons, AListLostUnreadableOrReplacedNeitherPaysACodeTwiceNorRefusesOne) {
    profile();
    ASSERT_EQ(redeem("SPRING2024"), Reward::Outcome::Granted);
    // Worked out beforehand because two of the cases below write these hashes into the list.
    const std::string spring = hashOf("SPRING2024"), autumn = hashOf("AUTUMN");
    struct Case {
        const char* what;
        std::string list;  // "" removes it
    } cases[] = {
        {"lost", ""},
        {"not JSON", "[{"},
        {"nested deep", std::string(20000, '[') + std::string(20000, ']')},
        {"entries of another shape", R"([{"hash": 5}, "x", {"hash": "ABC"}])"},
        {"the used code noted pending again", R"([{"hash": ")" + spring + R"(", "state": "pending"}])"},
        {"the other code noted as used", R"([{"hash": ")" + autumn + R"("}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.list.empty())
            std::filesystem::remove(Reward::redeemedFile());
        else
            writeText(Reward::redeemedFile(), c.list);
        PlayerInfo& p = start();
        // Checked before any new redeem, because the start itself could pay: believing the pending
        // note would bring the gold to 700.
        EXPECT_EQ(p.getGold(), 450);
        EXPECT_EQ(redeem("SPRING2024"), Reward::Outcome::AlreadyUsed);
        EXPECT_EQ(p.getGold(), 450);
    }
    // The last case left a list that names this code as used, yet the profile has no record of it,
    // so it pays: 450 + 40 = 490.
    EXPECT_EQ(redeem("AUTUMN"), Reward::Outcome::Granted) << "the list does not decide what was used";
    EXPECT_EQ(profile().getGold(), 490);
}

TEST_F(Coupons, ACodeWhoseSaveFailedIsNotUsedAndTheNextStartPaysItOnce) {
    PlayerInfo& p = profile();
    // Returning false makes the replacement fail for the profile's save alone. Other files, the
    // redeemed list among them, are still written, so the code can be noted as pending.
    engine::AtomicFile::beforeReplace = [](const std::filesystem::path&, const std::filesystem::path& target) {
        return target != PlayerInfo::saveFile();
    };
    EXPECT_EQ(redeem("SPRING2024"), Reward::Outcome::NotKept);
    // The gold and the coupon mark are both taken back, so the profile in memory agrees with the
    // one on disk.
    EXPECT_EQ(p.getGold(), 200);
    EXPECT_FALSE(p.hasCoupon(hashOf("SPRING2024")));
    // Lifted before the next start, which has to save the profile in order to pay the coupon.
    engine::AtomicFile::beforeReplace = nullptr;

    // The first start pays the waiting coupon, 200 + 250 = 450; the second must find it settled
    // and leave the gold alone.
    for (int n = 0; n < 2; ++n) {
        PlayerInfo& again = start();
        EXPECT_EQ(again.getGold(), 450) << "start " << n;
    }
    EXPECT_EQ(redeem("spring 2024"), Reward::Outcome::AlreadyUsed);
}

// Uses the configuration that SetUp() reloaded, not one made by the test.
TEST_F(Services, ShippedCouponHashesAreWellFormed) {
    const ServiceConfig& c = ServiceConfig::get();
    EXPECT_FALSE(c.couponSalt.empty());
    EXPECT_FALSE(c.coupons.empty());
    // Equal counts together with the lookup of each identifier mean that no pack lacks a product
    // and none is left over.
    EXPECT_EQ(c.products.size(), CD::INAPP_PIDS.size());
    for (const char* id : CD::INAPP_PIDS) EXPECT_NE(c.product(id), nullptr) << id;
    EXPECT_TRUE(engine::Log::errors().empty());
}

TEST_F(Services, GamesServiceStepsOnlyRiseUnlockAtTheirTotalAndSurviveARestart) {
    // Runs one service call and returns the success it reports. The answer must come within one
    // frame: the callback writes to locals of this lambda, so it may not arrive after the return.
    auto report = [](auto call) {
        bool answered = false, ok = false;
        call([&](bool success) { answered = true, ok = success; });
        frames(1);
        EXPECT_TRUE(answered);
        return ok;
    };
    GamesService* games = GamesService::instance();
    games->authenticate(false, nullptr);
    // Steps of 6, 4 and 25 are reported against a total of 10. The 4 succeeds but leaves 6
    // standing, and the 25 is held at 10 and unlocks the achievement.
    EXPECT_TRUE(report([&](auto done) { games->setStepsAtLeast(CD::ACHI_STAGE_10_CLEAR, 6, done); }));
    EXPECT_TRUE(report([&](auto done) { games->setStepsAtLeast(CD::ACHI_STAGE_10_CLEAR, 4, done); }));
    EXPECT_EQ(games->achievements().at(CD::ACHI_STAGE_10_CLEAR).steps, 6);
    EXPECT_FALSE(games->achievements().at(CD::ACHI_STAGE_10_CLEAR).unlocked);
    EXPECT_TRUE(report([&](auto done) { games->setStepsAtLeast(CD::ACHI_STAGE_10_CLEAR, 25, done); }));
    EXPECT_EQ(games->achievements().at(CD::ACHI_STAGE_10_CLEAR).steps, 10);
    EXPECT_TRUE(games->achievements().at(CD::ACHI_STAGE_10_CLEAR).unlocked);
    // Unknown identifiers still get an answer, just a negative one, so a caller is not left
    // waiting.
    EXPECT_FALSE(report([&](auto done) { games->reportProgress("canopy.achi.unknown", 100, done); }));
    EXPECT_FALSE(report([&](auto done) { games->reportScore("canopy.board.unknown", 5, done); }));
    EXPECT_TRUE(report([&](auto done) { games->reportScore(CD::LEADERBOARD_STAGE, 12, done); }));

    // Drops the service's state in memory, so what follows is read back from its storage. The old
    // pointer is no longer valid and is fetched again.
    resetWorld();
    games = GamesService::instance();
    EXPECT_TRUE(games->isAuthenticated()) << "the local player stays signed in";
    EXPECT_TRUE(games->achievements().at(CD::ACHI_STAGE_10_CLEAR).unlocked);
    EXPECT_EQ(games->bestScores().at(CD::LEADERBOARD_STAGE), 12);
    games->signOut();
    EXPECT_FALSE(report([&](auto done) { games->reportScore(CD::LEADERBOARD_STAGE, 30, done); }));

    resetWorld();
    games = GamesService::instance();
    // The first argument asks for a silent sign-in. It must not undo a sign-out the player chose;
    // only the open sign-in after it does.
    EXPECT_FALSE(report([&](auto done) { games->authenticate(true, done); })) << "a silent sign-in keeps a sign-out";
    EXPECT_TRUE(report([&](auto done) { games->authenticate(false, done); }));
    // The 30 reported while signed out was neither stored nor held back for later, so 12 is still
    // the best.
    EXPECT_EQ(games->bestScores().at(CD::LEADERBOARD_STAGE), 12);
}

TEST_F(Services, SocialManagerConfirmsOnlySuccessfulReports) {
    SocialManager& social = *SocialManager::Instance();
    int confirmed = 0;
    social.UnlockAchievement(CD::ACHI_HARD_OPEN, [&] { ++confirmed; });
    frames(2);
    EXPECT_EQ(confirmed, 0) << "not signed in: the service was never started";
    social.Initialize();
    // A null callback is allowed here; the result is read through IsSignin() instead.
    social.SignIn(true, nullptr);
    frames(1);
    ASSERT_TRUE(social.IsSignin());
    social.UnlockAchievement(CD::ACHI_HARD_OPEN, [&] { ++confirmed; });
    social.SetStepAchievement(CD::ACHI_STAR_500_GET, 20, [&] { ++confirmed; });
    social.SetStepAchievement("canopy.achi.unknown", 20, [&] { ++confirmed; });
    frames(2);
    // Two of the three reports succeed; the unknown identifier brings no confirmation. The 20
    // steps confirm that the report was stored, not that the achievement is unlocked.
    EXPECT_EQ(confirmed, 2);
    EXPECT_EQ(SocialManager::Instance(), &social);
}

TEST_F(Services, EveryAchievementHasOneDistinctIdentifier) {
    std::set<std::string> ids;
    // Taken by reference, because byId() is compared by address below and a copy would not match.
    for (const auto& a : AchievementCatalog::all()) {
        EXPECT_TRUE(ids.insert(a.id).second) << a.name;
        EXPECT_EQ(AchievementCatalog::byId(a.id), &a);
    }
    // A fixed count, to be raised together with the catalogue when an achievement is added.
    EXPECT_EQ(ids.size(), 35u);
}

TEST_F(Services, TheAnalyticsLogRotatesAndNeverOutgrowsItsCap) {
    const std::string filler(2000, 'x');
    // The filler alone comes to the size of kKeptFiles + 2 full files, one more than may exist, so
    // the oldest file has to be dropped along the way.
    const int lines = static_cast<int>(AnalyticsLog::kMaxBytes * (AnalyticsLog::kKeptFiles + 2) / 2000);
    for (int i = 0; i < lines; ++i)
        ASSERT_TRUE(AnalyticsLog::append("analytics", std::string("E").append(std::to_string(i)), {{"f", filler}}));
    std::uintmax_t total = 0;
    int files = 0;
    for (const auto& e : fs::directory_iterator(AnalyticsLog::folder())) {
        ++files;
        EXPECT_LE(e.file_size(), AnalyticsLog::kMaxBytes) << e.path();
        total += e.file_size();
    }
    EXPECT_EQ(files, AnalyticsLog::kKeptFiles + 1);
    // A lower bound as well: rotating far too early would keep every file below its cap and still
    // lose lines needlessly.
    EXPECT_GT(total, AnalyticsLog::kMaxBytes * AnalyticsLog::kKeptFiles);
    // analyticsLines() reads only the current file, so this also shows that new lines go there
    // after a rotation.
    const auto last = analyticsLines().back();
    EXPECT_EQ(last["event"], "E" + std::to_string(lines - 1)) << "the newest line is in the current file";
    // The count covers every line written in this run, including those that went with a dropped
    // file.
    EXPECT_EQ(AnalyticsLog::linesThisRun(), lines);
}

TEST_F(Services, ABrokenConfigurationNamesTheFileAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Each text must give exactly one problem. Only the start of the message is compared, which
    // holds the file name and the place of the fault.
    for (const Case& c : {
             Case{"[1]", "x.json: not a JSON object"},
             Case{R"({"store": {"products": [{"id": "a", "price": "$1"}]}})", "x.json: store.products[0] needs"},
             Case{R"({"coupons": {"salt": "s", "codes": [{"hash": "ABC", "gold": 5}]}})",
                  "x.json: coupons.codes[0] needs"},
             Case{R"({"adverts": {"loadSeconds": -1}})", "x.json: adverts.loadSeconds must be"},
             Case{R"({"coupons": {"salt": "s", "codes": [{"hash": "ABC", "gold": 18446744073709551615}]}})",
                  "x.json: coupons.codes[0] needs"},
             Case{R"({"a": [[[[[[[[[[]]]]]]]]]]})", "x.json: not a JSON object (nested deeper than 6 levels)"},
         }) {
        std::vector<std::string> problems;
        ServiceConfig::parse(c.text, "x.json", problems);
        ASSERT_EQ(problems.size(), 1u) << c.text;
        EXPECT_TRUE(problems[0].starts_with(c.problem)) << problems[0];
    }
}

TEST_F(Services, AConfigurationOfEndlessListsIsCutAndItsProblemsCounted) {
    // Each of these thousand entries has a malformed hash, while the thousand games further down
    // are well formed but too many.
    std::string codes;
    for (int i = 0; i < 1000; ++i) codes += std::string(i ? "," : "") + R"({"hash": "bad", "gold": 1})";
    std::string games;
    for (int i = 0; i < 1000; ++i) games += std::string(i ? "," : "") + R"({"title": "t", "url": "u"})";
    std::vector<std::string> problems;
    const ServiceConfig c = ServiceConfig::parse(
        R"({"coupons": {"salt": "s", "codes": [)" + codes + R"(]}, "moreGames": [)" + games + "]}", "x.json", problems);
    EXPECT_EQ(c.moreGames.size(), ServiceConfig::kMaxEntries);
    // kMaxProblems messages are kept and one closing line counts the rest. There are 1001 problems
    // in all, so a limit of 20, for example, would leave "981 more problems".
    ASSERT_EQ(problems.size(), ServiceConfig::kMaxProblems + 1);
    EXPECT_EQ(problems.back(), "x.json: " + std::to_string(1000 + 1 - ServiceConfig::kMaxProblems) + " more problems");
}

TEST_F(Services, TheAnalyticsLogWritesOnlyToAFileOfItsOwn) {
    // The folder must exist before the cases can plant something at the log's path.
    fs::create_directories(AnalyticsLog::folder());
    const fs::path theirs = dir_ / "theirs.txt";
    writeText(theirs, "mine");
    struct Case {
        const char* what;
        std::function<void()> plant;
    } cases[] = {
        {"a pipe nobody reads", [] { ASSERT_EQ(::mkfifo(AnalyticsLog::file().c_str(), 0600), 0); }},
        {"a link to a file elsewhere", [&] { fs::create_symlink(theirs, AnalyticsLog::file()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left there. Removing a symbolic link removes the link
        // itself, so the file it points to stays for the check below.
        fs::remove(AnalyticsLog::file());
        c.plant();
        // Opening a pipe for writing normally blocks until someone reads from it, so a plain open
        // would hang the test here instead of failing.
        EXPECT_FALSE(AnalyticsLog::append("analytics", "E", {}));  // and does not wait
        EXPECT_EQ(readText(theirs), "mine");
    }
}

}  // namespace
}  // namespace canopy::testing
