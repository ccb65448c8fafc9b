// A first start through the binary that uses every service the menu reaches: the store's
// confirmation, a rewarded advert watched to the end, a coupon typed in, the games service's
// achievements screen; the report counts what each did.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RunBinary.h"
#include "tests/TempFolder.h"

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;

TEST(ServicesRun, GoldBoughtRewardWatchedAndCouponRedeemedAllArriveOnce) {
    const TempFolder folder("canopy-services-run-");
    const fs::path& dir = folder.path();
    const fs::path script = dir / "script.json";
    std::ofstream(script) << R"([
        {"button": ["AgreeScene", 0]},
        {"button": ["EveryDayPopUp", 0]},
        {"button": ["MainManager", 1]}, {"button": ["ShopPopUp", -12]}, {"button": ["StoreDialog", 0]},
        {"waitReal": 1}, {"key": "back"}, {"waitReal": 1},
        {"button": ["MainManager", 8]}, {"button": ["AdvertCard", 0]}, {"waitReal": 1},
        {"button": ["MainManager", 2]}, {"waitReal": 1}, {"button": ["OptionPopUp", 6]},
        {"type": "swing-time"}, {"button": ["CouponDialog", 0]}, {"button": ["RewardPopUp", 0]},
        {"waitReal": 1}, {"key": "back"}, {"waitReal": 1},
        {"button": ["MainManager", 3]}, {"waitReal": 1}, {"button": ["GameCenterPopUp", 2]},
        {"button": ["GamesServiceScreen", 0]}, {"waitReal": 0.5}
    ])";
    auto run = [&] {
        auto r =
            runGame({"--headless", "--data-dir", (dir / "data").string(), "--script", script.string(), "--report"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const auto last = r.out.substr(0, r.out.find_last_not_of('\n') + 1);
        return nlohmann::json::parse(last.substr(last.find_last_of('\n') + 1));
    };
    const auto r = run();
    EXPECT_EQ(r["log"], nlohmann::json::array());
    const auto& s = r["services"];
    EXPECT_EQ(s["signedIn"], true);
    EXPECT_EQ(s["purchases"], 1);
    EXPECT_EQ(s["rewardedShown"], 1);
    EXPECT_EQ(s["rewardsPaid"], 1);
    EXPECT_EQ(s["interstitials"], 0);
    // 200 to start, 30 from the daily gift, 1100 from the pack, 30 from the advert, 500 from
    // the coupon SWINGTIME.
    EXPECT_EQ(r["profile"]["gold"], 200 + 30 + 1100 + 30 + 500);
    EXPECT_GE(s["analytics"].get<int>(), 3) << "the activation, the purchase and the reward at least";
    EXPECT_TRUE(fs::exists(dir / "data" / "Analytics" / "events.jsonl"));
}

TEST(ServicesRun, ClearingAStageFillsTheGamesServiceForTheSignedInPlayer) {
    const TempFolder folder("canopy-services-stage-");
    const fs::path& dir = folder.path();
    const fs::path script = dir / "script.json";
    // Stage 1's stored winning throw, played from the menu of a first start.
    std::ofstream(script) << R"([
        {"button": ["AgreeScene", 0]}, {"button": ["EveryDayPopUp", 0]}, {"stageButton": 1},
        {"until": "scene:StageScene"}, {"until": "seconds:0.6"}, {"key": "back", "if": "popup:TUTORIAL"},
        {"throw": [-1.4937, -0.5734]}, {"until": "popup:RESULT", "timeout": 20}, {"waitReal": 0.5}
    ])";
    auto r = runGame(
        {"--headless", "--data-dir", (dir / "data").string(), "--script", script.string(), "--report", "--seed", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto last = r.out.substr(0, r.out.find_last_not_of('\n') + 1);
    const auto report = nlohmann::json::parse(last.substr(last.find_last_of('\n') + 1));
    EXPECT_EQ(report["state"], "RESULT");
    const auto& s = report["services"];
    // Three stars on the first stage also make the three-star achievement.
    nlohmann::json expected{"ACHI_STAGE_1_CLEAR"};
    if (report["stars"] == 3) expected.push_back("ACHI_STAR_3_GET");
    EXPECT_EQ(s["achievements"], expected);
    EXPECT_EQ(s["leaderboards"]["canopy.board.stage"], 1);
    EXPECT_EQ(s["leaderboards"]["canopy.board.star"], report["stars"]);
}

}  // namespace
}  // namespace canopy::testing
