// The message bus: what each code does, the adverts behind it, the store's pack gold, the
// games service only while signed in, analytics events and the system calls it makes.
#include <utility>

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScalesWithInterface.h"
#include "game/manager/MESSAGE.h"
#include "game/platform/LanguageText.h"
#include "game/platform/SocialManager.h"
#include "game/platform/services/AdmobManager.h"
#include "game/platform/services/AdvertCard.h"
#include "game/platform/services/AppEvents.h"
#include "game/platform/services/GamesService.h"
#include "game/platform/services/ServiceNotice.h"
#include "tests/game/platform/PlatformFixture.h"

namespace canopy::testing {
namespace {

namespace CD = ConstantData;
// The gold of a fresh profile. The tests that check an absolute amount rest on it, so it has to
// follow any change to the profile's starting gold.
constexpr int kStartGold = 200;

// Each test drives the bus with a code, through send() or through receive() with the code as an
// int, and then reads the outcome from the module behind it: the profile, the adverts, the games
// service, the analytics log or the recorded system calls. Answers that come later need frames()
// or seconds() first.
class MessageBus : public PlatformFixture {
protected:
    // Looked up on each use instead of kept, so a test can call restart() between two uses.
    Adapter& bus() { return *Adapter::getInstance(); }
    // Adverts and the app-event log as the start-up leaves them, with both advert kinds loaded.
    void startAdverts() {
        // The order matters: the app-event log must be initialised before an advert is shown, or
        // the show is not logged. Loading advances only with frames, so the load time is played
        // out here, with 0.1 s (6 frames) to spare.
        profile();
        AppEvents::init(nullptr);
        bus().initAdEvent(true);
        seconds(ServiceConfig::get().advertLoadSeconds + 0.1);
    }
    // Dereferences existing(), so the adverts must have been started first. A test without them
    // asks the static isInitialized() instead.
    static AdmobManager& ads() { return *AdmobManager::existing(); }
};

// Buys every pack twice, once by its product identifier and once by its index, since receive()
// takes either form and both must credit the same gold.
TEST_F(MessageBus, EveryPackCreditsItsGoldAndMarksThePurchase) {
    for (std::size_t i = 0; i < CD::INAPP_PIDS.size(); ++i) {
        SCOPED_TRACE(CD::INAPP_PIDS[i]);
        PlayerInfo& p = restart();
        // Read anew in each round, so the checks hold whatever gold the earlier rounds left in the
        // save. For the first pack they expect 300 more, then 600 more.
        const int before = p.getGold();
        bus().receive(static_cast<int>(MESSAGE::INAPP_PURCHASE), std::string(CD::INAPP_PIDS[i]));
        EXPECT_EQ(p.getGold(), before + Adapter::kPackGold[i]);
        bus().receive(static_cast<int>(MESSAGE::INAPP_PURCHASE), static_cast<int>(i));
        EXPECT_EQ(p.getGold(), before + 2 * Adapter::kPackGold[i]);
        EXPECT_TRUE(p.isPurchase());
    }
    // The loop compares with kPackGold itself and would follow any change to it; these literals
    // pin the amounts.
    EXPECT_EQ((std::vector<int>(std::begin(Adapter::kPackGold), std::end(Adapter::kPackGold))),
              (std::vector<int>{300, 500, 1100, 3600, 6500, 15000}));

    PlayerInfo& p = restart();
    // The purchases above set the flag and the save brings it back, so without clearing it the
    // check below would pass even if receive() did nothing.
    p.setIsPurchase(false);
    const int before = p.getGold();
    bus().receive(static_cast<int>(MESSAGE::INAPP_PURCHASE), std::string("org.example.unknown"));
    // There are six packs with indices 0 to 5, so 6 is the first index past the end.
    bus().receive(static_cast<int>(MESSAGE::INAPP_PURCHASE), 6);
    EXPECT_EQ(p.getGold(), before);
    EXPECT_TRUE(p.isPurchase()) << "the flag is set before the pack is looked up";
    EXPECT_EQ(bus().purchasesDelivered(), 0);
    // Loads the profile again from its file, which shows that the flag was written and not just
    // held in memory.
    restart();
    EXPECT_TRUE(profile().isPurchase()) << "and saved";
}

TEST_F(MessageBus, InterstitialIsSkippedOnceThePlayerBought) {
    startAdverts();
    bus().send(MESSAGE::ADMOB_FULL);
    ASSERT_NE(ads().card(), nullptr);
    EXPECT_EQ(ads().card()->kind(), AdmobManager::Kind::Interstitial);
    EXPECT_EQ(analyticsEvents("app"), (std::vector<std::string>{"Interstitial"}));
    seconds(ServiceConfig::get().interstitialSeconds + 0.1);
    EXPECT_EQ(ads().card(), nullptr) << "an interstitial card closes by itself";
    // Waits until another interstitial is ready. Without this the purchase check below could pass
    // merely because nothing was loaded.
    seconds(ServiceConfig::get().advertLoadSeconds + 0.1);
    ASSERT_TRUE(ads().isLoaded(AdmobManager::Kind::Interstitial)) << "and the next one loads";

    profile().setIsPurchase(true);
    bus().send(MESSAGE::ADMOB_FULL);
    EXPECT_EQ(ads().card(), nullptr);
    EXPECT_EQ(ads().interstitialsShown(), 1);
    // Still the one entry from the first show: a skipped interstitial logs no event either.
    EXPECT_EQ(analyticsEvents("app"), (std::vector<std::string>{"Interstitial"}));
}

TEST_F(MessageBus, ARewardedCardPaysThirtyGoldOutsideAStageOnlyWhenWatchedToTheEnd) {
    startAdverts();
    EXPECT_TRUE(bus().isRewardLoaded) << "the loaded event reached the bus";
    // Starts from a known running scale, so that both the stop at 0 and the return to 1 can be
    // seen.
    engine::Time::setTimeScale(1);
    bus().send(MESSAGE::ADMOB_REWARD_SHOW);
    EXPECT_FALSE(bus().isRewardLoaded);
    ASSERT_NE(ads().card(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the game waits behind the card";
    // A press on the close button while the countdown runs. The frame after it gives a wrongly
    // accepted press the time to take the card away.
    ads().card()->btnCallback(0);
    frames(1);
    ASSERT_NE(ads().card(), nullptr) << "no closing during the countdown";
    // The countdown has to advance although the time scale is 0 now; a card that counted scaled
    // time could never be closed.
    seconds(ServiceConfig::get().rewardedSeconds + 0.1);
    EXPECT_EQ(profile().getGold(), kStartGold) << "the reward waits for the card to close";
    ASSERT_TRUE(ads().card()->canClose());
    ads().card()->btnCallback(0);
    frames(1);
    EXPECT_EQ(ads().card(), nullptr);
    EXPECT_EQ(profile().getGold(), kStartGold + Adapter::kRewardGold);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(bus().rewardsPaid(), 1);
    EXPECT_EQ(analyticsEvents("app"), (std::vector<std::string>{"Reward"}));

    // Showing used up the loaded advert, so a second request straight away finds none. After
    // another load time the loaded event sets the flag on the bus again.
    bus().send(MESSAGE::ADMOB_REWARD_SHOW);
    EXPECT_EQ(ads().card(), nullptr) << "the next rewarded advert is still loading";
    seconds(ServiceConfig::get().advertLoadSeconds + 0.1);
    EXPECT_TRUE(bus().isRewardLoaded);
}

// Covers two ways of having no adverts: initAdEvent() not called yet, and called while the setting
// turns adverts off.
TEST_F(MessageBus, WithoutInitialisedAdvertsTheAdvertCodesDoNothing) {
    profile();
    for (MESSAGE m : {MESSAGE::ADMOB_FULL, MESSAGE::ADMOB_REWARD_SHOW, MESSAGE::ADMOB_MIDDLE_SHOW_LEFT}) bus().send(m);
    frames(2);
    EXPECT_FALSE(AdmobManager::isInitialized());
    EXPECT_TRUE(analyticsLines().empty()) << "nor are app events logged before that log is initialised";

    // Must be stored before initAdEvent(), which is where the setting has to take effect.
    engine::SettingsStore::setInt(AdmobManager::kAdvertsOffKey, 1);
    bus().initAdEvent(true);
    seconds(3);
    EXPECT_FALSE(AdmobManager::isInitialized()) << "the adverts-off setting wins";
    EXPECT_FALSE(bus().isRewardLoaded);
}

TEST_F(MessageBus, TheMediumViewShowsAndHides) {
    startAdverts();
    bus().send(MESSAGE::ADMOB_MIDDLE_SHOW_LEFT);
    EXPECT_TRUE(ads().isMediumShown());
    frames(1);
    EXPECT_TRUE(ads().isMediumInSight());
    // A pop-up grown into its place (the player's interface size) has it stand aside while it
    // is there; the panel left of the screen's centre is clear of it.
    for (const auto& [clearOf, inSight] :
         {std::pair{engine::Rect{200, 0, 880, 720}, false}, std::pair{engine::Rect{660, 0, 400, 720}, true}}) {
        // The request to stand aside lasts only for the coming frame, so it is repeated before
        // each one, as an open pop-up would do. Leaving it out for a single frame below brings the
        // view back.
        for (int i = 0; i < 2; ++i) {
            AdmobManager::keepMediumClearOf(clearOf);
            frames(1);
        }
        // Being shown and being in sight are separate states: standing aside changes only the
        // second, so the view can return without a new show message.
        EXPECT_EQ(ads().isMediumInSight(), inSight) << clearOf.x;
        EXPECT_TRUE(ads().isMediumShown());
    }
    frames(1);
    EXPECT_TRUE(ads().isMediumInSight()) << "back once nothing is in its way";

    // A counter at its place grows into it only with the player's interface size.
    engine::GameObject& canvas = engine::SceneManager::active().createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::CanvasScaler>();
    engine::GameObject& counter = engine::SceneManager::active().createObject("Counter", &canvas.transform());
    auto& place = engine::RectTransform::ensure(counter);
    // Anchored to one corner, so the counter's place does not depend on the canvas size. At 1.5
    // times, its 160 by 70 come to 240 by 105, which is what reaches the view.
    place.setAnchors({0, 1}, {0, 1});
    place.anchoredPosition = {100, -180};
    place.sizeDelta = {160, 70};
    counter.addComponent<engine::Image>();
    counter.addComponent<engine::ScalesWithInterface>();
    // Goes up and back down to show that the view returns as well. Ending on 1 also leaves the
    // process-wide factor at its normal value for later tests.
    for (const float size : {1.0f, 1.5f, 1.0f}) {
        engine::ScalesWithInterface::setFactor(size);
        frames(2);
        EXPECT_EQ(ads().isMediumInSight(), size == 1) << size;
    }
    // The right-hand code has no effect of its own, so the log below holds a single "Middle", from
    // the left-hand show.
    bus().send(MESSAGE::ADMOB_MIDDLE_SHOW_RIGHT);
    bus().send(MESSAGE::ADMOB_MIDDLE_HIDE);
    EXPECT_FALSE(ads().isMediumShown());
    EXPECT_EQ(analyticsEvents("app"), (std::vector<std::string>{"Middle"}));
}

TEST_F(MessageBus, AchievementsAndScoresReachTheGamesServiceOnlyWhenSignedIn) {
    PlayerInfo& p = profile();
    SocialManager::Instance()->Initialize();
    GamesService& games = *GamesService::existing();
    // Signs out explicitly, so the first half does not depend on whether Initialize() found a
    // player signed in.
    games.signOut();
    bus().send(MESSAGE::ACHIEVEMENTS_UNLOCK, std::string(CD::ACHI_STAGE_1_CLEAR));
    bus().send(MESSAGE::ACHIEVEMENTS_STEP, std::string(CD::ACHI_STAR_50_GET), 7);
    // Scores travel as std::int64_t and steps as int. The argument types are part of a message:
    // the last test sends a purchase code with a string and an int64, and nothing happens.
    bus().send(MESSAGE::LEADERBOARDS_UPLOAD, std::string(CD::LEADERBOARD_STAR), std::int64_t{7});
    frames(3);
    EXPECT_TRUE(games.achievements().empty());
    EXPECT_TRUE(games.bestScores().empty());
    EXPECT_FALSE(p.getAchievementSuccess(Achievements::ACHI_STAGE_1_CLEAR));

    bool signedIn = false;
    // The answer arrives in a later frame and the callback writes to a local by reference, so the
    // frames must run before this scope ends.
    SocialManager::Instance()->SignIn(false, [&](bool ok) { signedIn = ok; });
    frames(2);
    ASSERT_TRUE(signedIn);
    bus().send(MESSAGE::ACHIEVEMENTS_UNLOCK, std::string(CD::ACHI_STAGE_1_CLEAR));
    bus().send(MESSAGE::ACHIEVEMENTS_STEP, std::string(CD::ACHI_STAR_50_GET), 7);
    bus().send(MESSAGE::ACHIEVEMENTS_STEP, std::string(CD::ACHI_STAR_100_GET), 0);
    bus().send(MESSAGE::LEADERBOARDS_UPLOAD, std::string(CD::LEADERBOARD_STAR), std::int64_t{7});
    // A lower score sent after a higher one: 5 must not replace 7.
    bus().send(MESSAGE::LEADERBOARDS_UPLOAD, std::string(CD::LEADERBOARD_STAR), std::int64_t{5});
    frames(3);
    const auto stored = games.achievements();
    // An ASSERT, because at() on the next line would throw if the entry were missing.
    ASSERT_EQ(stored.count(CD::ACHI_STAGE_1_CLEAR), 1u);
    EXPECT_TRUE(stored.at(CD::ACHI_STAGE_1_CLEAR).unlocked);
    EXPECT_EQ(stored.at(CD::ACHI_STAR_50_GET).steps, 7);
    EXPECT_EQ(stored.count(CD::ACHI_STAR_100_GET), 0u) << "zero steps are not sent";
    EXPECT_EQ(games.bestScores().at(CD::LEADERBOARD_STAR), 7) << "the best score stays";
    EXPECT_TRUE(p.getAchievementSuccess(Achievements::ACHI_STAGE_1_CLEAR)) << "the confirmation reached the profile";
    EXPECT_FALSE(p.getAchievementSuccess(Achievements::ACHI_STAR_50_GET)) << "7 stars are not 50";
}

// The text "12" must come back as a string and the number 1 as a number, so each value's type has
// to survive the way into the log.
TEST_F(MessageBus, AnalyticsEventsKeepTheirParametersAndTypes) {
    profile();
    bus().send(MESSAGE::FIREBASE_EVENT, "StageEnter", "StageNo", std::string("12"));
    bus().send(MESSAGE::FIREBASE_EVENT, "Stage10", "FirstClear", 1);
    // Here the adverts are loaded before the bus connects to them, the reverse of startAdverts();
    // a paid event must still reach the log.
    AdmobManager::InitAdmob(true);
    seconds(ServiceConfig::get().advertLoadSeconds + 0.1);
    bus().initAdEvent(true);
    // Raised by hand, so no card has to be shown and watched.
    ads().OnRewardAdPaid.invoke(AdValue{12500, "EUR", "ESTIMATED"});
    const auto lines = analyticsLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "StageEnter");
    EXPECT_EQ(lines[0]["params"], (nlohmann::ordered_json{{"StageNo", "12"}}));
    EXPECT_EQ(lines[1]["params"], (nlohmann::ordered_json{{"FirstClear", 1}}));
    EXPECT_EQ(lines[2]["event"], "paid_ad_impression");
    // ordered_json keeps keys in the order of the file; plain json would sort them and hide a
    // changed order.
    const auto& ordered = lines[2]["params"];
    std::vector<std::string> order;
    for (auto it = ordered.begin(); it != ordered.end(); ++it) order.push_back(it.key());
    EXPECT_EQ(order, (std::vector<std::string>{"valuemicros", "currency", "precision", "adunitid", "network"}));
    EXPECT_EQ(ordered["valuemicros"], 12500);
    EXPECT_EQ(ordered["adunitid"], CD::ADMOB_REWARD_UNIT_ID);
    EXPECT_EQ(ordered["network"], "LocalAdvertCard") << "named after the loaded interstitial";
    EXPECT_EQ(AnalyticsLog::linesThisRun(), 3);
}

TEST_F(MessageBus, ShareHelpAndReviewGoToTheSystemAndSaySoOnScreen) {
    profile();
    // The order of these three sends fixes the indices checked in the record below.
    bus().send(MESSAGE::SHARE);
    bus().send(MESSAGE::HELP);
    bus().send(MESSAGE::REVIEW);
    const std::string store = "https://play.google.com/store/apps/details?id=org.canopysling.game";
    const auto& r = SupportTools::recorded();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], "clipboard:Canopy Sling - " + store);
    // Only the two ends are compared, since the folder between them depends on where the game's
    // files lie.
    EXPECT_TRUE(r[1].starts_with("url:file:///") && r[1].ends_with("/Resources/Help/index.html")) << r[1];
    EXPECT_EQ(r[2], "url:" + store);
    // The share notice is still there after the help and review calls, so opening a page
    // successfully puts up no notice of its own.
    EXPECT_EQ(ServiceNotice::shown(), LanguageText::get("share.copied"));

    // Both system calls now report failure. The fixture's SetUp() puts the recording system back
    // for the next test.
    SupportTools::setSystem({[](const std::string&) { return false; }, [](const std::string&) { return false; }});
    bus().send(MESSAGE::HELP);
    EXPECT_EQ(ServiceNotice::shown(), "Could not open the help page.");
    seconds(ServiceNotice::kShownSeconds + 0.5);
    EXPECT_EQ(ServiceNotice::shown(), "");
}

// Some of these codes do act when they carry arguments, such as ACHIEVEMENTS_UNLOCK and
// FIREBASE_EVENT; sent bare, they must be ignored.
TEST_F(MessageBus, CodesWithoutAnEffectTouchNothing) {
    profile();
    for (MESSAGE m : {MESSAGE::YOUTUBE, MESSAGE::FACEBOOK, MESSAGE::MOREGAMES_GAME, MESSAGE::MOREGAMES_DEV,
                      MESSAGE::ADMOB_MIDDLE_SHOW_RIGHT, MESSAGE::INAPP_INIT, MESSAGE::INAPP_RESTORE, MESSAGE::PAUSE,
                      MESSAGE::ACHIEVEMENTS_UNLOCK, MESSAGE::FIREBASE_EVENT})
        bus().send(m);
    // Unlike an unknown product identifier alone, this pair of arguments does not even set the
    // purchase flag.
    bus().receive(static_cast<int>(MESSAGE::INAPP_PURCHASE), std::string("x"), std::int64_t{5});
    frames(2);
    EXPECT_TRUE(SupportTools::recorded().empty());
    EXPECT_TRUE(analyticsLines().empty());
    EXPECT_EQ(ServiceNotice::existing(), nullptr);
    EXPECT_EQ(profile().getGold(), kStartGold);
    EXPECT_FALSE(profile().isPurchase());
    // Ten codes went through send() in the loop; the direct receive() adds nothing to the record.
    EXPECT_EQ(Adapter::sent().size(), 10u) << "each is still recorded as sent";
}

}  // namespace
}  // namespace canopy::testing
