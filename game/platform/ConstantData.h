/*
 * Holds fixed text that other code passes to the engine and the platform services; nothing here
 * runs or keeps state. Start-up takes the package name, the main scene and the product list from
 * here, while the achievement and leaderboard identifiers have the form that SocialManager's
 * report methods take. Constants at namespace scope have internal linkage, so each source file
 * that includes this header gets its own pointers: compare the text, not the addresses.
 */
#pragma once
// The release's constants: scene names, settings-store keys, the application, game and
// product identifiers, and the identifiers of our achievements, leaderboards and advert
// units. The achievement constants are named after the Achievements values they report;
// ACHI_STAGE_1000_CLEAR and ACHI_HARD_STAGE_1000_CLEAR are never reported, so they have no
// identifier.
#include <array>

namespace canopy::ConstantData {

constexpr const char* PRODUCT_NAME = "Canopy Sling";
// Initializer::start() hands this to MoreManager::Init. The product identifiers below share its
// "org.canopysling" prefix but spell it out, so a change here does not reach them.
constexpr const char* PACKAGE_NAME = "org.canopysling.game";
// Our number at the coupon service.
constexpr const char* GAME_ID = "4127";

// Scenes are loaded by this text, so it has to match the scene's name exactly. SCENE_MAIN is where
// both paths of Initializer::consentContinuation() end.
constexpr const char* SCENE_AGREE = "AgreeScene";
constexpr const char* SCENE_MAIN = "MainScene";
constexpr const char* SCENE_GAME = "StageScene";

// Values already stored on a device sit under these exact keys. Renaming one leaves the old value
// behind, and the setting then reads as if it had not been set.
constexpr const char* KEY_AGREE = "QTX_AGREE_INFO";
constexpr const char* KEY_FIRST_OPEN = "QTX_FIRST_OPEN";
constexpr const char* KEY_UUID = "QTX_UUID";

// The six gold packs, in shop order; the bus knows the gold each gives.
constexpr std::array<const char*, 6> INAPP_PIDS = {
    "org.canopysling.gold300",  "org.canopysling.gold500",  "org.canopysling.gold1100",
    "org.canopysling.gold3600", "org.canopysling.gold6500", "org.canopysling.gold15000",
};
// Every product is consumable.
constexpr std::array<const char*, 0> INAPP_PIDS_NO_CUNSUME = {};

// The names and the texts differ in places: MIDDLE goes with "medium" and INTER with
// "interstitial".
constexpr const char* ADMOB_BANNER_UNIT_ID = "canopy.ad.banner";
constexpr const char* ADMOB_MIDDLE_UNIT_ID = "canopy.ad.medium";
constexpr const char* ADMOB_INTER_UNIT_ID = "canopy.ad.interstitial";
constexpr const char* ADMOB_REWARD_UNIT_ID = "canopy.ad.rewarded";

// All of these are plain strings, so a swapped pair still compiles and reports the wrong
// achievement. The number in a name is only part of the identifier; no threshold is checked here.
constexpr const char* ACHI_STAGE_1_CLEAR = "canopy.achi.stage1";
constexpr const char* ACHI_STAGE_10_CLEAR = "canopy.achi.stage10";
constexpr const char* ACHI_STAGE_50_CLEAR = "canopy.achi.stage50";
constexpr const char* ACHI_STAGE_100_CLEAR = "canopy.achi.stage100";
constexpr const char* ACHI_STAGE_300_CLEAR = "canopy.achi.stage300";
constexpr const char* ACHI_STAGE_500_CLEAR = "canopy.achi.stage500";
// The star steps are uneven (3, 50, 100, 500, 900, 1500, then thousands from 3000 to 6000), so the
// identifiers cannot be built from a fixed step.
constexpr const char* ACHI_STAR_3_GET = "canopy.achi.star3";
constexpr const char* ACHI_STAR_50_GET = "canopy.achi.star50";
constexpr const char* ACHI_STAR_100_GET = "canopy.achi.star100";
constexpr const char* ACHI_STAR_500_GET = "canopy.achi.star500";
constexpr const char* ACHI_STAR_900_GET = "canopy.achi.star900";
constexpr const char* ACHI_STAR_1500_GET = "canopy.achi.star1500";
constexpr const char* ACHI_STAR_3000_GET = "canopy.achi.star3000";
constexpr const char* ACHI_STAR_4000_GET = "canopy.achi.star4000";
constexpr const char* ACHI_STAR_5000_GET = "canopy.achi.star5000";
constexpr const char* ACHI_STAR_6000_GET = "canopy.achi.star6000";
constexpr const char* ACHI_HARD_OPEN = "canopy.achi.hard.open";
constexpr const char* ACHI_HARD_STAGE_1_CLEAR = "canopy.achi.hard.stage1";
constexpr const char* ACHI_HARD_STAGE_10_CLEAR = "canopy.achi.hard.stage10";
constexpr const char* ACHI_HARD_STAGE_50_CLEAR = "canopy.achi.hard.stage50";
constexpr const char* ACHI_HARD_STAGE_100_CLEAR = "canopy.achi.hard.stage100";
constexpr const char* ACHI_HARD_STAGE_300_CLEAR = "canopy.achi.hard.stage300";
constexpr const char* ACHI_HARD_STAGE_500_CLEAR = "canopy.achi.hard.stage500";
// STR is written "strong" in the identifier. The stage numbers are the same six as in the plain,
// hard and wind sets: 1, 10, 50, 100, 300 and 500.
constexpr const char* ACHI_STR_STAGE_1_CLEAR = "canopy.achi.strong.stage1";
constexpr const char* ACHI_STR_STAGE_10_CLEAR = "canopy.achi.strong.stage10";
constexpr const char* ACHI_STR_STAGE_50_CLEAR = "canopy.achi.strong.stage50";
constexpr const char* ACHI_STR_STAGE_100_CLEAR = "canopy.achi.strong.stage100";
constexpr const char* ACHI_STR_STAGE_300_CLEAR = "canopy.achi.strong.stage300";
constexpr const char* ACHI_STR_STAGE_500_CLEAR = "canopy.achi.strong.stage500";
constexpr const char* ACHI_WIND_STAGE_1_CLEAR = "canopy.achi.wind.stage1";
constexpr const char* ACHI_WIND_STAGE_10_CLEAR = "canopy.achi.wind.stage10";
constexpr const char* ACHI_WIND_STAGE_50_CLEAR = "canopy.achi.wind.stage50";
constexpr const char* ACHI_WIND_STAGE_100_CLEAR = "canopy.achi.wind.stage100";
constexpr const char* ACHI_WIND_STAGE_300_CLEAR = "canopy.achi.wind.stage300";
constexpr const char* ACHI_WIND_STAGE_500_CLEAR = "canopy.achi.wind.stage500";

// These go to SubmitLeaderBoard() as its second argument. Achievement identifiers have the same
// type, so the compiler does not catch one passed in their place.
constexpr const char* LEADERBOARD_STAGE = "canopy.board.stage";
constexpr const char* LEADERBOARD_STAGE_HARD = "canopy.board.stage.hard";
constexpr const char* LEADERBOARD_STAGE_WIND = "canopy.board.stage.wind";
constexpr const char* LEADERBOARD_STAGE_STR = "canopy.board.stage.strong";
constexpr const char* LEADERBOARD_STAR = "canopy.board.star";

}  // namespace canopy::ConstantData
