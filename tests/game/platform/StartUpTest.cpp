// The start-up sequence in process: what the intro's start-up component has done by its first
// frame, the three-second wait, the store's restore before the agreement, the consent form
// where the region needs one and the adverts it allows.
#include "engine/render/Screen.h"
#include "game/platform/InappListener.h"
#include "game/platform/ServiceStart.h"
#include "game/platform/SocialManager.h"
#include "game/platform/services/AdmobManager.h"
#include "game/platform/services/AgreeManager.h"
#include "game/platform/services/AppEvents.h"
#include "game/platform/services/ConsentForm.h"
#include "game/platform/services/MoreManager.h"
#include "game/platform/services/UmpManager.h"
#include "game/scenes/AgreeScene.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/IntroScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MoreGamesScene.h"
#include "tests/game/platform/PlatformFixture.h"

namespace canopy::testing {
namespace {

namespace CD = ConstantData;

// Each test drives the scenes by hand: boot() loads the first one, then seconds() and frames()
// move time on. A second start in the same test calls resetWorld(), reloads the settings and
// registers the scenes again, in that order, before it boots.
class StartUp : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        registerScenes();
    }
    // Kept apart from SetUp() so that a test can call it again after resetWorld() without running
    // the whole set-up.
    static void registerScenes() {
        registerBootScene();
        registerIntroScene();
        registerAgreeScene();
        registerMoreGamesScene();
        registerMainScene();
    }
    static void boot() {
        // Two frames are enough for BootScene to hand over to IntroScene, as the first test's
        // scene list shows.
        engine::SceneManager::loadNow("BootScene");
        frames(2);
    }
    static const std::vector<std::string>& scenes() { return engine::SceneManager::loadedScenes(); }
    // A run that ends right after the store took the payment for pack `index`.
    void payAndEnd(int index) {
        profile();
        // The store opens with this single pack on its list. The next start opens it again through
        // the game's own start-up code.
        InappManager::Initialize({CD::INAPP_PIDS[static_cast<std::size_t>(index)]}, std::make_unique<InappListener>());
        Adapter::getInstance()->send(MESSAGE::INAPP_PURCHASE, index);
        // confirmPurchase() reports each step to this hook by name. Throwing at "paid" stops it
        // with the payment recorded and the gold not yet credited.
        InappManager::faultPoint = [](std::string_view at) {
            if (at == "paid") throw std::runtime_error("killed");
        };
        EXPECT_THROW(InappManager::existing()->confirmPurchase(), std::runtime_error);
        // The hook is static and would outlive this simulated run, so it is cleared before the
        // next start.
        InappManager::faultPoint = nullptr;
    }
    // Lets a list be written inside EXPECT_EQ: the parentheses of the call protect the commas,
    // which bare braces in a macro argument would not.
    static std::vector<std::string> v(std::initializer_list<const char*> l) { return {l.begin(), l.end()}; }
};

// Everything up to the first seconds() call must be true after the two frames of boot(). Most
// services are asked through existing() or isInitialized(), so the check shows what the start-up
// made.
TEST_F(StartUp, TheIntroStartsEveryServiceAtOnceAndWaitsThreeSecondsBeforeTheAgreement) {
    boot();
    EXPECT_EQ(scenes(), v({"BootScene", "IntroScene"}));
    EXPECT_NE(GameManager::existing(), nullptr);
    EXPECT_NE(PlayerInfo::existing(), nullptr);
    ASSERT_NE(MoreManager::existing(), nullptr);
    EXPECT_EQ(MoreManager::existing()->packageName(), CD::PACKAGE_NAME);
    EXPECT_TRUE(SocialManager::Instance()->IsSignin()) << "the silent sign-in succeeded";
    EXPECT_TRUE(PlayerInfo::existing()->getIsSignIn()) << "and reached the profile through the bus";
    EXPECT_TRUE(InappManager::isInitialized());
    EXPECT_TRUE(AppEvents::isInitialized());
    EXPECT_EQ(analyticsEvents("app"), v({"fb_mobile_activate_app"}));
    EXPECT_EQ(engine::Screen::targetFrameRate(), 60);
    EXPECT_TRUE(engine::Screen::neverSleep());

    // The two waits lie on either side of the three seconds: 2.9 is still the intro, 3.1 in all is
    // the agreement.
    seconds(2.9);
    EXPECT_EQ(engine::SceneManager::activeName(), "IntroScene");
    seconds(0.2);
    EXPECT_EQ(engine::SceneManager::activeName(), "AgreeScene");
}

// Gold is still 200 right after boot() and 3800 once the agreement shows, so the restore falls
// within the intro's wait and pack 3 pays 3600.
TEST_F(StartUp, APurchaseLeftFromTheLastRunIsRestoredBeforeTheAgreement) {
    payAndEnd(3);
    resetWorld();
    engine::SettingsStore::reload();
    registerScenes();

    boot();
    EXPECT_EQ(PlayerInfo::existing()->getGold(), 200);
    seconds(3.1);
    EXPECT_EQ(engine::SceneManager::activeName(), "AgreeScene");
    EXPECT_EQ(PlayerInfo::existing()->getGold(), 200 + 3600);
}

// Outside the region no form appears and adverts are personalised. Inside it the form's answer
// decides: 0 gives personalised adverts, 1 gives adverts that are not.
TEST_F(StartUp, AgreeingIsKeptConsentIsAskedOnlyWhereNeededAndItsAnswerStartsTheAdverts) {
    struct Case {
        bool region;
        int answer;  // -1 none asked, 0 accept, 1 decline
        bool personalised;
    };
    for (const Case& c : {Case{false, -1, true}, Case{true, 0, true}, Case{true, 1, false}}) {
        SCOPED_TRACE(::testing::Message() << c.region << " " << c.answer);
        resetWorld();
        // Runs the set-up again for each case; an agreement or answer kept from the case before
        // would skip the questions this one expects.
        SetUp();
        // Set before boot() so that the region is already known when the consent step runs.
        engine::SettingsStore::setInt(UmpManager::kRegionKey, c.region ? 1 : 0);
        boot();
        seconds(3.1);
        ASSERT_EQ(engine::SceneManager::activeName(), "AgreeScene");
        AgreeManager::existing()->answer(true);
        frames(1);
        ConsentForm* form = engine::SceneManager::findObjectOfType<ConsentForm>();
        // The answer column also tells whether a form is expected: -1 means none, 0 or 1 means one
        // is open.
        ASSERT_EQ(form != nullptr, c.answer >= 0);
        if (form) {
            EXPECT_EQ(engine::SceneManager::activeName(), "AgreeScene") << "the form waits for its answer";
            form->btnCallback(c.answer);
        }
        // Waits just past the pop-up's closing time, because the main scene follows only once the
        // form has closed.
        seconds(PopUp::kCloseSeconds + 0.05);
        EXPECT_EQ(engine::SceneManager::activeName(), "MainScene");
        ASSERT_TRUE(AdmobManager::isInitialized());
        EXPECT_EQ(AdmobManager::existing()->personalised(), c.personalised);
        EXPECT_EQ(engine::SettingsStore::getInt(CD::KEY_AGREE), 1);

        // The next start asks neither again.
        resetWorld();
        // Reads the settings back as a new process would, so the checks below rest on what was
        // saved and not on values left in memory.
        engine::SettingsStore::reload();
        registerScenes();
        boot();
        seconds(3.1);
        frames(2);
        // AgreeScene is missing from the list: the stored agreement sends the intro straight on to
        // MainScene.
        EXPECT_EQ(scenes(), v({"BootScene", "IntroScene", "MainScene"}));
        EXPECT_EQ(engine::SceneManager::findObjectOfType<ConsentForm>(), nullptr);
        EXPECT_EQ(AdmobManager::existing()->personalised(), c.personalised);
    }
}

TEST_F(StartUp, RefusingTheAgreementQuitsAndKeepsNothing) {
    boot();
    seconds(3.1);
    AgreeManager::existing()->answer(false);
    frames(1);
    EXPECT_TRUE(engine::GameLoop::quitRequested());
    // hasKey() is stricter than reading the value: a refusal must not even store a 0.
    EXPECT_FALSE(engine::SettingsStore::hasKey(CD::KEY_AGREE));
    EXPECT_FALSE(AdmobManager::isInitialized());
}

// The agreement is stored beforehand, so the intro passes over AgreeScene. The other two settings
// then hold back the adverts and put the more-games scene before the main one.
TEST_F(StartUp, AdvertsOffLeavesThemUnstartedAndMoreGamesShowOnlyWhenASettingAsks) {
    engine::SettingsStore::setInt(CD::KEY_AGREE, 1);
    engine::SettingsStore::setInt(AdmobManager::kAdvertsOffKey, 1);
    engine::SettingsStore::setInt(MoreManager::kDueKey, 1);
    boot();
    seconds(3.1);
    frames(1);
    EXPECT_EQ(engine::SceneManager::activeName(), MoreManager::kSceneName);
    EXPECT_FALSE(AdmobManager::isInitialized());
    // Closing the more-games screen is what moves the game on to MainScene.
    MoreManager::existing()->closed();
    frames(1);
    EXPECT_EQ(scenes(), v({"BootScene", "IntroScene", "MoreGamesScene", "MainScene"}));
}

// Adverts start outside the region, or inside it once an answer is stored. Inside it without an
// answer they stay off, and no form opens over the scene.
TEST_F(StartUp, AStartStraightIntoASceneHasEveryServiceButNoScreen) {
    // A purchase paid in the last run and not yet taken, and a player who answered the consent.
    payAndEnd(1);
    struct Case {
        bool region, answered, adverts;
    };
    for (const Case& c : {Case{false, false, true}, Case{true, true, true}, Case{true, false, false}}) {
        SCOPED_TRACE(::testing::Message() << c.region << " " << c.answered);
        // SetUp() is not called here, unlike in the consent test, because the saved files must
        // last through all three starts. The first one credits the purchase and the later two must
        // still show 730.
        resetWorld();
        engine::SettingsStore::reload();
        // These settings are made after reload(), which would otherwise replace them with the
        // saved values.
        engine::SettingsStore::setInt(UmpManager::kRegionKey, c.region ? 1 : 0);
        if (c.answered)
            engine::SettingsStore::setString(UmpManager::kAnswerKey, "1");
        else
            engine::SettingsStore::deleteKey(UmpManager::kAnswerKey);
        registerScenes();
        // Must come before the scene is loaded, as it stands in for the intro that would have
        // started the services.
        ServiceStart::withoutScreens();
        engine::SceneManager::loadNow("MainScene");
        frames(2);
        EXPECT_EQ(scenes(), v({"MainScene"}));
        EXPECT_EQ(PlayerInfo::existing()->getGold(), 200 + 500 + 30) << "the purchase, once, and the day's gift";
        EXPECT_TRUE(SocialManager::existing() && SocialManager::existing()->IsSignin());
        EXPECT_TRUE(InappManager::isInitialized());
        EXPECT_TRUE(AppEvents::isInitialized());
        EXPECT_EQ(AdmobManager::isInitialized(), c.adverts);
        EXPECT_EQ(engine::SceneManager::findObjectOfType<ConsentForm>(), nullptr);
    }
}

}  // namespace
}  // namespace canopy::testing
