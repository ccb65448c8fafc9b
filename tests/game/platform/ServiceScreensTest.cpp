// The service screens through their bound buttons and the real pointer and key path: the
// store's confirmation, the coupon entry with its text field, the advert card holding the
// back key, and the games service's screens.
#include "../TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/platform/InappListener.h"
#include "game/platform/LanguageText.h"
#include "game/platform/SocialManager.h"
#include "game/platform/services/AdmobManager.h"
#include "game/platform/services/AdvertCard.h"
#include "game/platform/services/CodeHash.h"
#include "game/platform/services/CouponDialog.h"
#include "game/platform/services/GamesService.h"
#include "game/platform/services/GamesServiceScreen.h"
#include "game/platform/services/ServiceNotice.h"
#include "game/platform/services/StoreDialog.h"
#include "game/ui/ButtonBinding.h"
#include "tests/game/platform/PlatformFixture.h"

namespace canopy::testing {
namespace {

namespace CD = ConstantData;

// Most dialogs here are opened by sending a bus code and running a frame, then worked through
// their bound buttons or injected keys. The tests depend on the order set up below: a scene with
// an event system must be loaded before any screen opens, and a profile must exist before gold is
// read. Results are read from the profile, the notice and the screen object itself.
class ServiceScreens : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // A nearly empty Menu scene is enough: its event system is there to receive the injected
        // taps, and the screens are opened on top of it.
        engine::SceneManager::registerScene(
            "Menu", [](engine::Scene& s) { s.createObject("EventSystem").addComponent<engine::EventSystem>(); });
        engine::SceneManager::loadNow("Menu");
        profile();
    }
    // Presses the bound button at its centre, as a player would, once it is usable.
    static bool press(const char* owner, int number) {
        // A button may not be usable in the frame its screen opens, so this tries for up to 60
        // frames, one second, before giving up with false.
        for (int i = 0; i < 60; ++i) {
            ButtonBinding* b = ButtonBinding::find(owner, number);
            if (b && b->usable()) {
                tapAt(b->centre());
                // Waits out the closing time plus three frames, so a caller can check at once
                // whether the screen has gone.
                seconds(PopUp::kCloseSeconds + 0.05);
                return true;
            }
            frames(1);
        }
        return false;
    }
    // Returns null both when no such screen exists and when it exists but is hidden, so a closed
    // dialog that is kept for later use counts as not shown.
    template <class T>
    static T* shown() {
        T* t = engine::SceneManager::findObjectOfType<T>();
        return t && t->isShown() ? t : nullptr;
    }
    // Takes the same steps as one pass of frames(), with the text injected between beginFrame and
    // the game frame that consumes it.
    static void typeKeys(const std::string& text) {
        engine::Input::beginFrame();
        engine::Input::injectText(text);
        engine::GameLoop::frame(1.0f / 60);
    }
};

// Sending a purchase code opens the question, while receiving one pays out. Button 1 declines and
// leaves the gold at 200; button 0 confirms, and index 4 then adds 6500.
TEST_F(ServiceScreens, TheStoreDialogAsksFirstAndOnlyBuyCredits) {
    // The store needs its product list and a listener before a purchase is sent; the listener is
    // the side that hears the outcome.
    InappManager::Initialize(std::vector<std::string>(CD::INAPP_PIDS.begin(), CD::INAPP_PIDS.end()),
                             std::make_unique<InappListener>());
    Adapter::getInstance()->send(MESSAGE::INAPP_PURCHASE, 4);
    frames(1);
    ASSERT_NE(shown<StoreDialog>(), nullptr);
    const auto* question = engine::SceneManager::find("Question")->getComponent<engine::Text>();
    EXPECT_EQ(question->text, "6500 gold for $14.99?");
    ASSERT_TRUE(press("StoreDialog", 1));
    EXPECT_EQ(shown<StoreDialog>(), nullptr);
    EXPECT_EQ(profile().getGold(), 200);

    Adapter::getInstance()->send(MESSAGE::INAPP_PURCHASE, 4);
    ASSERT_TRUE(press("StoreDialog", 0));
    EXPECT_EQ(profile().getGold(), 200 + 6500);
    EXPECT_EQ(ServiceNotice::shown(), "6500 gold added. Thank you!");
    EXPECT_EQ(Adapter::getInstance()->purchasesDelivered(), 1);
}

// Walks through a wrong code, its correction and a repeat. The balance goes from 200 to 320 on the
// correction and must stay there.
TEST_F(ServiceScreens, ACouponIsTypedIntoTheFieldAndRedeemedOnce) {
    // Changes a copy of the current configuration, so the other settings keep their loaded values
    // and only the coupons differ.
    ServiceConfig config = ServiceConfig::get();
    config.couponSalt = "t";
    config.coupons = {{CodeHash::ofCode("t", "MONKEY-77"), 120}};
    ServiceConfig::set(config);
    Adapter::getInstance()->send(MESSAGE::REWARD);
    frames(1);
    CouponDialog* dialog = shown<CouponDialog>();
    ASSERT_NE(dialog, nullptr);
    typeKeys("MONKEY-78");
    ASSERT_TRUE(press("CouponDialog", 0));
    EXPECT_EQ(dialog->message(), LanguageText::get("coupon.unknown"));
    EXPECT_EQ(profile().getGold(), 200);

    engine::Input::beginFrame();
    // The field still holds MONKEY-78 after the refusal. Backspace leaves MONKEY-7, the typed 7
    // completes MONKEY-77 and the line break is dropped, so the code matches its hash.
    engine::Input::injectBackspace();
    engine::Input::injectText("7\n");  // control characters are not taken
    // Submitting from the keyboard must redeem just as button 0 does.
    engine::Input::injectSubmit();
    engine::GameLoop::frame(1.0f / 60);
    seconds(PopUp::kCloseSeconds + 0.05);
    EXPECT_EQ(shown<CouponDialog>(), nullptr) << "a redeemed code closes the dialog";
    EXPECT_EQ(profile().getGold(), 320);

    Adapter::getInstance()->send(MESSAGE::REWARD);
    frames(1);
    // Lower case and a space in place of the hyphen still give the same code, so it is reported as
    // used and not as unknown.
    typeKeys("monkey 77");
    ASSERT_TRUE(press("CouponDialog", 0));
    EXPECT_EQ(shown<CouponDialog>()->message(), LanguageText::get("coupon.used"));
    engine::Input::beginFrame();
    engine::Input::injectBackKey();
    engine::GameLoop::frame(1.0f / 60);
    seconds(PopUp::kCloseSeconds + 0.05);
    EXPECT_EQ(shown<CouponDialog>(), nullptr) << "the back key closes it";
    EXPECT_EQ(profile().getGold(), 320);
}

// The card must swallow the back key even while it refuses to close. If the key were left over,
// the screen behind the advert could act on it.
TEST_F(ServiceScreens, ARewardedCardKeepsTheBackKeyUntilItCanClose) {
    Adapter::getInstance()->initAdEvent(true);
    seconds(ServiceConfig::get().advertLoadSeconds + 0.1);
    Adapter::getInstance()->send(MESSAGE::ADMOB_REWARD_SHOW);
    frames(1);
    ASSERT_NE(shown<AdvertCard>(), nullptr);
    EXPECT_EQ(ButtonBinding::find("AdvertCard", 0), nullptr) << "no close button during the countdown";
    engine::Input::beginFrame();
    engine::Input::injectBackKey();
    engine::GameLoop::frame(1.0f / 60);
    EXPECT_FALSE(engine::Input::takeBackKey()) << "the card took it, nothing behind can";
    ASSERT_NE(shown<AdvertCard>(), nullptr);
    // Some frames of the countdown have already run, and press() itself waits up to a second more
    // for the close button to appear.
    seconds(ServiceConfig::get().rewardedSeconds);
    ASSERT_TRUE(press("AdvertCard", 0));
    EXPECT_EQ(shown<AdvertCard>(), nullptr);
    EXPECT_EQ(profile().getGold(), 230);
}

// Both lists share one screen class. Button 0 closes it, button 1 signs the player out and button
// 3 turns to the Hard page.
TEST_F(ServiceScreens, TheGamesServiceScreensShowWhatWasRecorded) {
    SocialManager::Instance()->Initialize();
    SocialManager::Instance()->SignIn(false, nullptr);
    frames(1);
    Adapter::getInstance()->send(MESSAGE::ACHIEVEMENTS_STEP, std::string(CD::ACHI_HARD_STAGE_10_CLEAR), 3);
    Adapter::getInstance()->send(MESSAGE::LEADERBOARDS_UPLOAD, std::string(CD::LEADERBOARD_STAGE_WIND),
                                 std::int64_t{42});
    // Lets the service store both reports before a screen is opened to show them.
    frames(2);
    Adapter::getInstance()->send(MESSAGE::ACHIEVEMENTS_SHOW);
    frames(1);
    GamesServiceScreen* screen = shown<GamesServiceScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(press("GamesServiceScreen", 3));
    EXPECT_EQ(screen->page(), 1) << "the Hard page";
    // Achievement rows are found by the catalogue name, whereas the leaderboard row further down
    // is found by its identifier.
    auto* progress = engine::SceneManager::find("ACHI_HARD_STAGE_10_CLEAR")->transform().find("Progress");
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->gameObject().getComponent<engine::Text>()->text, "3/10");
    ASSERT_TRUE(press("GamesServiceScreen", 0));
    EXPECT_EQ(shown<GamesServiceScreen>(), nullptr);

    Adapter::getInstance()->send(MESSAGE::LEADERBOARDS_SHOW);
    frames(1);
    auto* best = engine::SceneManager::find(CD::LEADERBOARD_STAGE_WIND)->transform().find("Best");
    EXPECT_EQ(best->gameObject().getComponent<engine::Text>()->text, "42");
    ASSERT_TRUE(press("GamesServiceScreen", 1));
    // Signing out on the screen must reach both the social manager and the profile's own flag.
    EXPECT_FALSE(SocialManager::Instance()->IsSignin());
    EXPECT_FALSE(profile().getIsSignIn());
    Adapter::getInstance()->send(MESSAGE::ACHIEVEMENTS_SHOW);
    frames(1);
    // Once signed out, the same code puts up a notice instead of opening the screen.
    EXPECT_EQ(shown<GamesServiceScreen>(), nullptr);
    EXPECT_EQ(ServiceNotice::shown(), LanguageText::get("games.not_signed_in"));
}

}  // namespace
}  // namespace canopy::testing
