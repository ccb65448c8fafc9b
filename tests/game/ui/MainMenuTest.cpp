// The main menu in-process: the paged map around the focus stage and its recycling while
// scrolling, locks, modes, the daily gift, the side panels, the coupon notice and the shop.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "../TestWorld.h"
#include "engine/core/GameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SettingsStore.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/manager/ImageNumberData.h"
#include "game/platform/LanguageText.h"
#include "game/scenes/MainScene.h"
#include "game/ui/DimmingLayer.h"
#include "game/ui/TutorialPopUp.h"
#include "game/ui/main/EveryDayPopUp.h"
#include "game/ui/main/MainManager.h"
#include "game/ui/main/MainStageBtn.h"
#include "game/ui/main/OptionPopUp.h"
#include "game/ui/main/RewardPopUp.h"
#include "game/ui/main/ShopPopUp.h"
#include "tests/game/profile/ProfileFixture.h"

namespace canopy::testing {
namespace {

using engine::Input;
using engine::Vec2;
using POP = MainManager::MAIN_POP;

// Every test starts on the same fixed day, so whether the daily gift is due depends on the profile
// alone. A test picks open() when the gift may come up and openWithoutGift() when the pop-up would
// be in its way.
class MainMenuTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // The pages are 1280 wide and the tests tap at fixed screen points, so the view must have
        // this size before a menu is built.
        engine::Screen::setSize(1280, 720);
        MainManager::todayOverride = "2025-03-01";
    }
    void TearDown() override {
        // The day is a static of MainManager and would otherwise carry over into the tests that
        // follow.
        MainManager::todayOverride.reset();
        ProfileFixture::TearDown();
    }
    // Builds the menu as the game does and runs its first frames.
    MainManager& open() {
        // Calling open() again within a test loads the scene anew while the profile keeps its
        // values, as on a later visit. Callers then go on with the newly returned menu.
        registerMainScene();
        engine::SceneManager::loadNow("MainScene");
        frames(2);
        MainManager* menu = MainManager::getInstance();
        // ASSERT_NE cannot be used here, because it leaves with a plain return and this function
        // has to return a reference.
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    // Storing today as the day of the last visit makes the menu take the gift as already given: no
    // pop-up opens and the gold stays as it was. It has to be stored before open(), which is when
    // the menu decides.
    MainManager& openWithoutGift() {
        profile().setLastContactToDay(*MainManager::todayOverride);
        return open();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::beginFrame();
            engine::GameLoop::frame(1.0f / 60);
        }
    }
    static void tap(Vec2 at) { tapAt(at); }
    // The key goes in between beginFrame() and the frame that is to see it, so this runs a frame
    // of its own instead of calling frames().
    static void backKey() {
        Input::beginFrame();
        Input::injectBackKey();
        engine::GameLoop::frame(1.0f / 60);
    }
    // screenRect() gives a corner and a size, so half the size is added to get a point that can be
    // tapped. The component's own object must have a RectTransform.
    static Vec2 centre(const engine::Component& c) {
        engine::Rect r = c.getComponent<engine::RectTransform>()->screenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // The stage shown by each slot of each shown page object matches the page it stands on.
    static void expectPagesConsistent(const MainManager& menu) {
        int shown = 0;
        // The index j says nothing about which page an object shows, because the three objects are
        // moved about the map. The page number p is taken from the position instead: an object at
        // x = 5120 is page 4, and its slots must show the stages 36 to 44.
        for (int j = 0; j < 3; ++j) {
            const auto& page = menu.scrollPages[static_cast<std::size_t>(j)];
            // A hidden page object stands for no page, so what its buttons hold is of no interest.
            if (!page->gameObject().activeSelf()) continue;
            ++shown;
            const int p = static_cast<int>(std::lround(page->anchoredPosition.x / 1280));
            for (int s = 0; s < 9; ++s) {
                // The buttons lie in one flat list, nine for each page object, in the order of
                // scrollPages.
                const MainStageBtn& b = *menu.stageButtons[static_cast<std::size_t>(9 * j + s)];
                const int stage = 9 * p + s;
                // Slot 0 of page 0 would be stage 0, and page 61 starts at 549, so with 550 as the
                // last stage its slots from 2 on have nothing to show. Those buttons must be
                // hidden.
                if (stage == 0 || stage > GameData::maxStage)
                    EXPECT_FALSE(b.gameObject().activeSelf()) << "stage " << stage;
                else
                    EXPECT_EQ(b.stageNumber, stage);
            }
        }
        EXPECT_LE(shown, 3);
    }
};

struct FocusCase {
    int focus;
    int pageIndex;
    // Both ends are included; every stage on these pages must have a button.
    int firstPage, lastPage;
};

class MainMenuFocus : public MainMenuTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(MainMenuFocus, BuildsThePagesAroundTheFocusStageAndCentresIt) {
    const FocusCase c = GetParam();
    // The menu centres on this stage while it is being built, so it has to be set first.
    GameManager::nowStageNumber = c.focus;
    MainManager& menu = openWithoutGift();
    EXPECT_EQ(menu.getPageIndex(), c.pageIndex);
    // The slots run from 0 to 550, which is 551 of them; at nine a page this fills 61 pages and
    // begins a 62nd.
    EXPECT_EQ(menu.getMaxPage(), 62);
    for (int p = c.firstPage; p <= c.lastPage; ++p)
        for (int s = 0; s < 9; ++s) {
            const int stage = 9 * p + s;
            // The lookup gives null for stage 0 and for numbers past the last stage, even though
            // slots for them exist on the first and last page.
            if (stage == 0 || stage > GameData::maxStage)
                EXPECT_EQ(menu.stageButton(stage), nullptr);
            else
                EXPECT_NE(menu.stageButton(stage), nullptr) << "stage " << stage;
        }
    expectPagesConsistent(menu);
    // The focus stage sits 185.5 right of the middle of a 1280-wide view (the end of the map
    // allowing).
    MainStageBtn* b = menu.stageButton(c.focus);
    ASSERT_NE(b, nullptr);
    // Close to either end the map cannot scroll far enough to put the stage there, so of the cases
    // below 18 and 37 are measured. The expected x is 640 + 185.5 = 825.5.
    if (c.focus > 9 && c.focus < 545) {
        EXPECT_NEAR(centre(*b).x, 825.5f, 0.5f);
    }
}

// The expected index equals (focus - 1) / 9 in each case: 18 gives 1 although its button is slot 0
// of page 2, and 37 gives 4. The pages built are the index and its two neighbours, shifted inwards
// at the ends, so index 0 has pages 0 to 2 and index 61 has 59 to 61.
INSTANTIATE_TEST_SUITE_P(Cases, MainMenuFocus,
                         ::testing::Values(FocusCase{1, 0, 0, 2}, FocusCase{18, 1, 0, 2}, FocusCase{37, 4, 3, 5},
                                           FocusCase{550, 61, 59, 61}));

TEST_F(MainMenuTest, TheFirstStageCarriesTheArrowAndLaterOnesTheLock) {
    MainManager& menu = openWithoutGift();
    MainStageBtn* first = menu.stageButton(1);
    ASSERT_NE(first, nullptr);
    // The arrow is moved under the button it points at, so its parent tells which stage that is.
    EXPECT_EQ(menu.arrowTransform->transform().parent(), &first->transform());
    EXPECT_EQ(first->shownStars(), 0);
    EXPECT_TRUE(first->button->isInteractable());
    MainStageBtn* second = menu.stageButton(2);
    // A count of 0 means an open stage without stars yet, while -1 means that no stars are shown
    // because the stage cannot be played.
    EXPECT_EQ(second->shownStars(), -1);
    EXPECT_FALSE(second->button->isInteractable());
}

TEST_F(MainMenuTest, ScrollingAcrossTheWholeMapRecyclesThreePages) {
    MainManager& menu = openWithoutGift();
    // The jumps go forwards and backwards over many pages and reach both ends, so the three page
    // objects have to be placed afresh from any starting point and not just moved on by one page.
    for (int stage : {100, 550, 37, 1, 275}) {
        SCOPED_TRACE(stage);
        MainStageBtn* b = menu.scrollToStage(stage);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->stageNumber, stage);
        expectPagesConsistent(menu);
        // A background tile lies under the left edge of the view.
        const float view = -menu.content->anchoredPosition.x;
        bool covered = false;
        for (const auto& tile : menu.backgrounds1)
            covered = covered || (tile->gameObject().activeSelf() && tile->anchoredPosition.x <= view &&
                                  tile->anchoredPosition.x + 1280 > view);
        EXPECT_TRUE(covered);
    }
}

TEST_F(MainMenuTest, StagesWithoutAShippedFileAreComingSoonWhateverTheProgress) {
    // The last shipped stage and the first one not shipped yet, as the data folder holds them.
    const std::filesystem::path resources = std::filesystem::path(CANOPY_SOURCE_ASSETS) / "Resources";
    int first = 1;
    while (std::filesystem::exists(resources / (GameManager::getStageFileName(first, false) + ".json"))) ++first;
    // With every stage shipped there is no missing one to look at.
    if (first > 550) GTEST_SKIP() << "every stage ships";
    // If even stage 1 had no file, the shipped neighbour used below would be stage 0, which has no
    // button.
    ASSERT_GT(first, 1);
    // The progress is set well past the missing stage, so nothing but the missing file can keep it
    // closed.
    profile().setChallengeStageNumber(first + 9, GameMode::Normal);
    profile().setStar(first - 1, 2, GameMode::Normal);
    // Focusing on the missing stage gets both buttons built, even when the stage before it lies on
    // the previous page, as with 17 and 18.
    GameManager::nowStageNumber = first;
    MainManager& menu = openWithoutGift();
    MainStageBtn* shipped = menu.stageButton(first - 1);
    MainStageBtn* missing = menu.stageButton(first);
    ASSERT_TRUE(shipped && missing);
    EXPECT_EQ(shipped->shownStars(), 2);
    EXPECT_FALSE(shipped->comingSoon->activeSelf());
    EXPECT_EQ(missing->shownStars(), -1);
    EXPECT_FALSE(missing->button->isInteractable());
    EXPECT_TRUE(missing->comingSoon->activeSelf());
}

TEST_F(MainMenuTest, OtherModesOpenOnceNormalStage99IsCleared) {
    // The challenge stage is the next one to clear: at 99 stage 99 is still ahead, at 100 it has
    // been cleared. The two values are the two sides of the bound.
    for (int challenge : {99, 100}) {
        SCOPED_TRACE(challenge);
        restart();
        profile().setChallengeStageNumber(challenge, GameMode::Normal);
        MainManager& menu = openWithoutGift();
        const bool open = challenge >= 100;
        for (auto* b : {menu.hardModeButton.get(), menu.windModeButton.get(), menu.strongModeButton.get()}) {
            EXPECT_EQ(b->isInteractable(), open);
            // The badge of a mode not played yet shows once it is open.
            EXPECT_EQ(b->transform().child(1)->gameObject().activeSelf(), open);
        }
        // Despite its name, hardUnlockSprite is the picture shown while the mode is still closed.
        EXPECT_EQ(menu.hardModeButton->getComponent<engine::Image>()->sprite == menu.hardUnlockSprite, !open);
        EXPECT_EQ(menu.modeLockedNotice->activeSelf(), !open) << "says how the modes open";
    }
}

TEST_F(MainMenuTest, TheDailyGiftComesOncePerDay) {
    // The gold is read before the menu opens, because the gift is credited during opening.
    const int gold = profile().getGold();
    MainManager& menu = open();
    EXPECT_EQ(menu.getNowPopUp(), POP::DAY);
    EXPECT_EQ(menu.everyDayPopUp->body->text, LanguageText::get("daily.first")) << "the first visit is no return";
    // If both lines had the same text, the checks on the body text could not tell a first visit
    // from a return.
    EXPECT_NE(LanguageText::get("daily.first"), LanguageText::get("daily.body"));
    EXPECT_EQ(profile().getGold(), gold + MainManager::kDailyGold);
    // This reads the number back from the digit pictures, which shows that the counter was redrawn
    // after the gift and not only that the profile changed.
    auto shownGold = [&] {
        return ImageNumberData::read(menu.goldTotemTextImages, ImageNumberData::getInstance()->stageScoreNumbers);
    };
    EXPECT_EQ(shownGold(), gold + MainManager::kDailyGold);

    // A second visit on the same day: no pop-up and no further gold.
    MainManager& again = open();
    EXPECT_EQ(again.getNowPopUp(), POP::NONE);
    EXPECT_EQ(profile().getGold(), gold + MainManager::kDailyGold);

    MainManager::todayOverride = "2025-03-02";
    MainManager& nextDay = open();
    EXPECT_EQ(nextDay.getNowPopUp(), POP::DAY);
    EXPECT_EQ(nextDay.everyDayPopUp->body->text, LanguageText::get("daily.body"));
    EXPECT_EQ(profile().getGold(), gold + 2 * MainManager::kDailyGold);
    // The day must reach the saved settings, or a restart on the same day would give the gift
    // again.
    EXPECT_EQ(savedValue("lastContactToDay"), "2025-03-02");
}

TEST_F(MainMenuTest, TheOptionsPanelSlidesAndClosesOnATapOutsideOrTheBackKey) {
    MainManager& menu = openWithoutGift();
    menu.btnCallback(2);
    OptionPopUp& panel = *menu.optionPopUp;
    EXPECT_EQ(menu.getNowPopUp(), POP::SIDE);
    EXPECT_TRUE(panel.getIsOpening());
    EXPECT_TRUE(menu.Blind->isShown());
    backKey();  // during the slide: nothing
    // 40 frames are two thirds of a second, longer than the slide. Had the back key been taken
    // during the slide, the panel would no longer be shown here.
    frames(40);
    EXPECT_FALSE(panel.getIsOpening());
    EXPECT_TRUE(panel.isShown());
    EXPECT_TRUE(menu.Blind->isShown());

    // A press on its own switch changes the setting and keeps it open.
    ASSERT_TRUE(profile().getIsBgm());
    // Tapping the button that shows the music as on switches it off.
    tap(centre(*panel.bgmOnButton->getComponent<engine::Button>()));
    EXPECT_FALSE(profile().getIsBgm());
    // The wait is longer than closing takes, so a close started by that tap would show in the
    // check below.
    frames(40);
    EXPECT_TRUE(panel.isShown());

    // A tap on the dimmed menu closes it in half a second.
    tap({200, 360});
    EXPECT_TRUE(panel.getIsClosing());
    frames(35);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_EQ(menu.getNowPopUp(), POP::NONE);
    EXPECT_FALSE(menu.Blind->isShown());

    // The second round closes the panel with the back key, this time after the slide has ended.
    menu.btnCallback(2);
    frames(40);
    backKey();
    frames(35);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_EQ(menu.getNowPopUp(), POP::NONE);
}

TEST_F(MainMenuTest, TheCouponNoticeOpensOnlyOverTheOpenOptionsAndDrawsTheAmount) {
    MainManager& menu = openWithoutGift();
    // The request is dropped rather than kept for later: nothing opens, and the same call has to
    // be made again once the options are up.
    menu.openPopup(POP::REWARD);
    EXPECT_EQ(menu.getNowPopUp(), POP::NONE) << "not without the options panel";
    menu.btnCallback(2);
    frames(40);
    menu.openPopup(POP::REWARD);
    ASSERT_EQ(menu.getNowPopUp(), POP::REWARD);
    RewardPopUp& notice = *menu.rewardPopUp;
    notice.setting("500");
    const auto& slots = notice.rewardTotemTextImages;
    const auto& set = ImageNumberData::getInstance()->mainStageNumbers;
    // Three digits fill the first three slots from the left and the remaining ones are hidden.
    for (std::size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i]->gameObject().activeSelf(), i < 3);
    EXPECT_EQ(slots[0]->sprite, set[5]);
    EXPECT_EQ(slots[2]->sprite, set[0]);
    notice.setting("1234567");  // credited by the bus, but too long to draw
    // An amount that does not fit leaves the earlier digits as they were, so 500 is read back and
    // not a cut-off part of 1234567.
    EXPECT_EQ(ImageNumberData::read(slots, set), 500);
    frames(20);
    backKey();
    frames(20);
    EXPECT_EQ(menu.getNowPopUp(), POP::SIDE) << "back to the options panel";
}

struct OfferCase {
    int gold;
    int button;
    int goldAfter;
    // Indexed by the value of ITEM. Each stock begins at 2, as the refused purchase in the cases
    // below shows.
    std::array<int, 3> stockAfter;
};

class ShopOffers : public MainMenuTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(ShopOffers, SpendGoldOnlyWhenItSuffices) {
    const OfferCase c = GetParam();
    // addGold() changes the amount by a difference, so the current gold is taken off to land
    // exactly on the case's amount.
    profile().addGold(c.gold - profile().getGold());
    ASSERT_EQ(profile().getGold(), c.gold);
    MainManager& menu = openWithoutGift();
    menu.btnCallback(1);
    ShopPopUp& shop = *menu.shopPopUp;
    EXPECT_FALSE(shop.isItemPage()) << "the shop opens on the gold page";
    // The same number means different things to different receivers: 1 opens the shop from the
    // menu, and inside the shop it turns to the item page.
    shop.btnCallback(1);
    shop.btnCallback(c.button);
    EXPECT_EQ(profile().getGold(), c.goldAfter);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(profile().getItem(static_cast<ITEM>(i)), c.stockAfter[static_cast<std::size_t>(i)]);
    // The new amount must already be saved when the purchase returns, with no frame run in
    // between.
    EXPECT_EQ(savedValue("gold"), std::to_string(c.goldAfter));
    const auto& set = ImageNumberData::getInstance()->shopItemNumbers;
    EXPECT_EQ(ImageNumberData::read(shop.earthQuakeNumbers, set), c.stockAfter[0]);
    EXPECT_EQ(ImageNumberData::read(shop.goldTotemTextImages, ImageNumberData::getInstance()->stageScoreNumbers),
              c.goldAfter);
}

// 449 is one short of the price of 450, so nothing changes; with exactly 450 the purchase goes
// through and leaves 0. Button 11 adds three of the first item, button 15 three of the third for
// 900, and button 12 twelve of each for 6500, so 7000 leaves 500.
INSTANTIATE_TEST_SUITE_P(Cases, ShopOffers,
                         ::testing::Values(OfferCase{449, 11, 449, {2, 2, 2}}, OfferCase{450, 11, 0, {5, 2, 2}},
                                           OfferCase{900, 15, 0, {2, 2, 5}}, OfferCase{7000, 12, 500, {14, 14, 14}}));

TEST_F(MainMenuTest, AStockOfAThousandOrMoreShowsAs999) {
    // With the 2 in stock at the start this makes 1234, so digits that were merely cut off would
    // not read as 999. The cap concerns the drawing, not the stock.
    profile().buyItme(ITEM::SnowStorm, 1232);
    MainManager& menu = openWithoutGift();
    menu.btnCallback(1);
    menu.shopPopUp->btnCallback(1);
    EXPECT_EQ(ImageNumberData::read(menu.shopPopUp->snowStormNumbers, ImageNumberData::getInstance()->shopItemNumbers),
              999);
}

TEST_F(MainMenuTest, TheGoldPacksGoToTheStoreAndCreditNothingUntilItDelivers) {
    MainManager& menu = openWithoutGift();
    const int gold = profile().getGold();
    menu.btnCallback(1);
    menu.shopPopUp->btnCallback(-12);
    // The message list must not be empty before back() is called on it below.
    ASSERT_FALSE(Adapter::sent().empty());
    EXPECT_EQ(Adapter::sent().back().code, static_cast<int>(MESSAGE::INAPP_PURCHASE));
    EXPECT_EQ(std::get<std::int64_t>(Adapter::sent().back().args.at(0)), 2);
    // Asking the store changes no gold by itself; the message sent is the only effect looked for
    // here.
    EXPECT_EQ(profile().getGold(), gold);
}

TEST_F(MainMenuTest, TheTutorialViewerBrowsesEverySetAndClosesAtAnyPage) {
    MainManager& menu = openWithoutGift();
    menu.btnCallback(9);
    frames(20);
    // The menu holds the viewer under another type. A cast to a reference throws when the type
    // does not match, which fails the test instead of leaving a null pointer.
    TutorialPopUp& viewer = dynamic_cast<TutorialPopUp&>(*menu.tutorialPopUp);
    const auto& banana = ImageNumberData::getInstance()->stageBananaMissionNumbers;
    // The page slots come in two pairs, the current page first and the total after it, so the
    // total is read from the third slot on.
    auto total = [&] { return ImageNumberData::read({viewer.pageNumbers.begin() + 2, 2}, banana); };
    EXPECT_EQ(viewer.maxPage, 10);
    EXPECT_EQ(total(), 10);
    EXPECT_TRUE(viewer.closeButton->activeSelf());
    viewer.press(13);  // the macaque's set
    EXPECT_EQ(viewer.maxPage, 3);
    EXPECT_EQ(total(), 3);
    EXPECT_EQ(viewer.profileButtons[3]->getComponent<engine::Image>()->sprite, viewer.selectProfileSprites[3]);
    EXPECT_EQ(viewer.profileButtons[0]->getComponent<engine::Image>()->sprite, viewer.normalProfileSprites[0]);
    // From the first page of three, two presses lead to page index 2, the last one.
    viewer.press(0);
    viewer.press(0);
    EXPECT_EQ(viewer.page, 2);
    EXPECT_FALSE(viewer.nextButton->isInteractable()) << "the last page";
    // Here the next button stays visible on the last page and is merely disabled, because the
    // close button has a place of its own on every page. In a stage the next button gives way to
    // the close button.
    EXPECT_TRUE(viewer.nextButton->gameObject().activeSelf());
    EXPECT_TRUE(viewer.closeButton->activeSelf());
    viewer.press(1);
    EXPECT_TRUE(viewer.nextButton->isInteractable());
    backKey();
    frames(20);
    EXPECT_FALSE(viewer.gameObject().activeSelf());
    EXPECT_EQ(menu.getNowPopUp(), POP::NONE);
    EXPECT_FALSE(menu.Blind->isShown());
}

TEST_F(MainMenuTest, ClosingFromOutsideQuitsInOrderOnRealTime) {
    openWithoutGift();
    // This is changed after the menu was built, so the value found in the settings below must have
    // been written by the close request.
    profile().setChallengeStageNumber(7, GameMode::Normal);
    engine::Time::setTimeScale(0);  // a paused game still quits
    engine::GameLoop::requestClose();
    // Checked before a single frame runs: progress is saved as soon as closing is requested, not
    // when the wait ends.
    EXPECT_EQ(engine::SettingsStore::getInt("CSN"), 7);
    EXPECT_TRUE(engine::SettingsStore::hasKey("CSS"));
    int n = 0;
    // The limit ends the loop if the quit never comes; the count then fails the check below.
    while (!engine::GameLoop::quitRequested() && n < 200) {
        frames(1);
        ++n;
    }
    EXPECT_NEAR(n, 60, 2) << "one second of real time";
    EXPECT_TRUE(GameManager::quitThroughExit);
    // The flag is static, so it is cleared for the tests that follow.
    GameManager::quitThroughExit = false;
}

}  // namespace
}  // namespace canopy::testing
