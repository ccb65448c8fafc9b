// The stage HUD and pop-ups in a stage scene, frame by frame.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../stage/StageFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/manager/GameManager.h"
#include "game/manager/ImageNumberData.h"
#include "game/manager/StageManager.h"
#include "game/manager/StageUIManager.h"
#include "game/objects/EffectPool.h"
#include "game/objects/ShootingTree.h"
#include "game/objects/Target.h"
#include "game/platform/ItemIntroduction.h"
#include "game/platform/LanguageText.h"
#include "game/platform/LetterBox.h"
#include "game/platform/Util.h"
#include "game/profile/PlayerInfo.h"
#include "game/stage/StageFile.h"
#include "game/ui/ButtonBinding.h"
#include "game/ui/DimmingLayer.h"
#include "game/ui/GoonPopUp.h"
#include "game/ui/ResultPopUP.h"
#include "game/ui/StageSceneChangeBtns.h"
#include "game/ui/TutorialPopUp.h"
#include "game/ui/main/ShopPopUp.h"

namespace canopy::testing {
namespace {

using engine::SceneManager;
using POP = StageUIManager::STAGE_POP;
using State = StageManager::StageState;

// Loads stages from text written by the test and steps them frame by frame. Several tests go
// through a table of cases and call SetUp() and TearDown() themselves to give each case a fresh
// start, so both must bear being called more than once in a test.
class StageHudTest : public StageFixture {
protected:
    void TearDown() override {
        // One test changes the window shape, so the size is put back before the base class cleans
        // up.
        engine::Screen::setSize(1280, 720);
        StageFixture::TearDown();
    }
    StageManager& stage() { return *StageManager::getInstance(); }
    StageUIManager& ui() { return *StageUIManager::getInstance(); }
    ImageNumberData& numbers() { return *ImageNumberData::getInstance(); }
    // Returns with the stage in play and no pop-up open. The default stage 11 gets there by
    // itself; stages that begin with a tutorial, such as 1 and 3, would run out the 120 frames, so
    // tests of those call loadStage() directly.
    void startPlay(const std::string& targets = rec("TargetObject", 0, 3, -3.45f), int monkeys = 2, int number = 11) {
        loadStage(stageText({basics(monkeys), targets}), number);
        ASSERT_TRUE(
            runUntil([&] { return stage().getState() == State::PLAY && ui().getNowPopUp() == POP::NONE; }, 120));
    }
    // What slots show, left to right: a digit, '+', 'c' for another picture, '-' when hidden.
    std::string shows(const StageUIManager::Slots& slots, const ImageNumberData::Set& set) {
        std::string out;
        for (const auto& s : slots) {
            if (!s->gameObject().activeSelf()) {
                out += '-';
                continue;
            }
            char c = 'c';
            // The pictures 0 to 9 are the digits and picture 10, in the sets that have one, is the
            // plus. A picture found at none of these places, such as the coin, stays a 'c'.
            for (std::size_t d = 0; d < set.size(); ++d)
                if (s->sprite == set[d]) c = d == 10 ? '+' : static_cast<char>('0' + d);
            out += c;
        }
        return out;
    }
    static float x(const engine::Ref<engine::Image>& slot) {
        return slot->getComponent<engine::RectTransform>()->anchoredPosition.x;
    }
    // Counts since the last clearPlayed(), so a test clears the list before the steps it wants to
    // measure.
    static int playedCount(const std::string& label) {
        const auto& p = engine::AudioSystem::played();
        return static_cast<int>(std::count(p.begin(), p.end(), label));
    }
};

TEST_F(StageHudTest, CountersDrawTheirNumbersWithDigitPictures) {
    startPlay();
    // Digits stand 34 apart and are centred as a group: one at 0, two at -17 and 17, three at -34,
    // 0 and 34. 1234 does not fit into three slots, so all of them are hidden instead of showing a
    // part of it.
    struct StageCase {
        int number;
        const char* shows;
        std::vector<float> xs;  // of the shown slots
    } stages[] = {{7, "7--", {0}}, {42, "42-", {-17, 17}}, {550, "550", {-34, 0, 34}}, {1234, "---", {}}};
    for (const StageCase& c : stages) {
        // The cases reuse the same slots, so each call must also move or hide what the previous
        // number left behind.
        ui().changeStageImageText(c.number);
        EXPECT_EQ(shows(ui().stageTextImages, numbers().stageNumbers), c.shows) << c.number;
        std::vector<float> xs;
        for (const auto& s : ui().stageTextImages)
            if (s->gameObject().activeSelf()) xs.push_back(x(s));
        EXPECT_EQ(xs, c.xs) << c.number;
    }

    ui().changeBananaImageText(12, 3);
    // The second argument is drawn first: 3 needs one digit, so the slot for its tens is hidden,
    // and 12 follows in the last two.
    EXPECT_EQ(shows(ui().targetTextImages, numbers().stageBananaMissionNumbers), "-312");

    // Item counters: no stock shows the price and the coin, 100 or more shows 99 and a plus.
    PlayerInfo& profile = *PlayerInfo::getInstance();
    while (profile.getItem(ITEM::EarthQuake) > 0) profile.useItem(ITEM::EarthQuake);
    // Buying the difference brings the stock to exactly 100, the first value that is shown as 99
    // and a plus.
    profile.buyItme(ITEM::SnowStorm, 100 - profile.getItem(ITEM::SnowStorm));
    profile.buyItme(ITEM::TargetAcquisition, 5 - profile.getItem(ITEM::TargetAcquisition));
    const auto& set = numbers().stageSkillNumbers;
    // With the stock used up the slots show the price of 150 and then the coin, in the places
    // where the stock would otherwise stand.
    EXPECT_EQ(shows(ui().earthQuakeTextImages, set), "150c");
    EXPECT_EQ(x(ui().earthQuakeTextImages[0]), -10);
    EXPECT_EQ(x(ui().earthQuakeTextImages[2]), 24);
    EXPECT_EQ(shows(ui().snowStormTextImages, set), "99+-");
    EXPECT_EQ(shows(ui().targetAcquisitionTextImages, set), "-5--");
    // A single digit goes into the second slot, which is moved to the middle.
    EXPECT_EQ(x(ui().targetAcquisitionTextImages[1]), 0);

    // The score grows in groups of three.
    stage().addScore(1234567 - stage().nowScore);
    EXPECT_EQ(ImageNumberData::read(ui().scoreTextImages, numbers().stageScoreNumbers), 1234567)
        << shows(ui().scoreTextImages, numbers().stageScoreNumbers);

    // Wind: strength shown halved and capped (99 and above shows 49), arrow along the wind.
    stage().v2Wind = {1, 1};
    // Half of 150 would be 75, so reading 49 below shows that the cap is applied. The direction
    // {1, 1} gives the arrow its 45 degrees.
    stage().windPower = 150;
    ui().windModeSetting();
    engine::Transform* wind = ui().canvas->transform().find("Main")->find("WindUI");
    ASSERT_TRUE(wind->gameObject().activeSelf());
    EXPECT_NEAR(wind->find("Image")->localRotation(), 45, 1e-3);
    // The digits are gathered from the scene tree in child order, so the children of Numbers must
    // stay in reading order.
    StageUIManager::Slots windDigits;
    for (engine::Transform* c : wind->find("Numbers")->children())
        windDigits.emplace_back(c->gameObject().getComponent<engine::Image>());
    EXPECT_EQ(ImageNumberData::read(windDigits, numbers().stageScoreNumbers), 49);
}

TEST_F(StageHudTest, StarRowAndRouterRules) {
    startPlay();
    // Starting the stage may have played sounds of its own, so the count starts here.
    engine::AudioSystem::clearPlayed();
    ui().setStar(2);
    // Asking for the star count already reached plays no second sound, and 4, beyond the three
    // stars, is ignored: the count stays at 2 and one sound was heard.
    ui().setStar(2);
    ui().setStar(4);
    EXPECT_EQ(playedCount("GetStar"), 1);
    EXPECT_EQ(ui().getStar(), 2);
    EXPECT_TRUE(ui().fullstars[1]->activeSelf());
    EXPECT_FALSE(ui().fullstars[2]->activeSelf());

    ui().openPopup(POP::FAIL);
    EXPECT_EQ(ui().getNowPopUp(), POP::FAIL);
    EXPECT_TRUE(ui().Blind->isShown());
    EXPECT_EQ(ui().Blind->alpha(), 0) << "blocks touches without darkening";
    ui().openPopup(POP::PAUSE);
    EXPECT_EQ(ui().getNowPopUp(), POP::FAIL) << "pause opens only over nothing";
    ui().openPopup(POP::SHOP);
    // Unlike the pause, the shop may open over the fail pop-up and takes its place.
    EXPECT_EQ(ui().getNowPopUp(), POP::SHOP);
    EXPECT_TRUE(ui().shopPopUp->isShown());
}

// The developers' arrows walk the stages 1 to 550 and stop at both ends; the stage beyond
// an end is given a file, so only the bound holds the change back.
TEST_F(StageHudTest, DeveloperStageButtonsStopAtTheFirstAndLastStage) {
    struct Case {
        int stage, button, expected;  // button 0 before, 1 next
    } cases[] = {{1, 0, 1}, {1, 1, 2}, {2, 0, 1}, {549, 1, 550}, {550, 1, 550}, {550, 0, 549}};
    for (const Case& c : cases) {
        // The framework has already run SetUp() once, so before the first case it runs twice in a
        // row.
        SetUp();
        // The flag is static and is needed while the stage loads. It is cleared right afterwards
        // so that the stages loaded later start without these buttons.
        StageSceneChangeBtns::offered = true;
        // Not waiting for play: stage 1 opens its tutorial.
        loadStage(stageText({basics(1), rec("TargetObject", 0, 3, -3.45f)}), c.stage);
        StageSceneChangeBtns::offered = false;
        frames(2);
        auto* buttons = SceneManager::active().findObjectOfType<StageSceneChangeBtns>();
        ASSERT_NE(buttons, nullptr);
        ASSERT_TRUE(buttons->isShown());
        StageFile::setOverride(c.button == 0 ? c.stage - 1 : c.stage + 1, (dir_ / "stage.json").string());
        buttons->press(c.button);
        EXPECT_EQ(GameManager::nowStageNumber, c.expected) << c.stage << " " << c.button;
        // At an end of the range not just the number must stay; no reload of the same stage may
        // start either. From 550, next leaves 550 and loads nothing, while from 549 it loads 550.
        EXPECT_EQ(SceneManager::loadPending(), c.expected != c.stage) << c.stage << " " << c.button;
        TearDown();
    }
    // The last case has torn its stage down, so a fresh one is set up here; the framework's own
    // TearDown() goes with it.
    SetUp();
    startPlay();
    EXPECT_EQ(ButtonBinding::find("StageSceneChangeBtns", 1), nullptr) << "players never see them";
}

// Saving a stage is the map tool's (its test play shows the button); a player never sees it.
TEST_F(StageHudTest, NormalPlayHasNoSaveButton) {
    startPlay();
    // The button is still built for a player, but it is hidden, and a hidden button cannot be
    // found or pressed by its owner and number.
    ASSERT_TRUE(ui().SaveButton);
    EXPECT_FALSE(ui().SaveButton->activeSelf());
    EXPECT_EQ(ButtonBinding::find(StageUIManager::kSaveOwner, 0), nullptr);
}

// A target that falls into a kill zone while the fail sequence runs is counted at once; after
// a continue the stage clears and records its stars.
TEST_F(StageHudTest, TargetCollectedDuringTheFailIsCountedAndAContinueClears) {
    startPlay(rec("TargetObject", 0, 3, -3.45f) + "," + rec("TargetObject", 0, 5, -3.45f));
    auto targets = SceneManager::active().findObjectsOfType<Target>();
    targets[0]->addDamage(1000);
    // One and a half seconds for the first target to be collected, so that just the second is
    // missing when the stop check starts.
    frames(90);
    // With a target left, this check is what leads to the fail.
    stage().startStopCheck();
    ASSERT_TRUE(runUntil([&] { return stage().getState() == State::FAIL; }, 1200));
    targets[1]->sendUpTarget();
    EXPECT_EQ(stage().getNowGetTargets(), 2) << "counted at once";
    EXPECT_EQ(stage().getState(), State::FAIL) << "and no change of state";
    // The offer has to finish opening before its button is pressed.
    ASSERT_TRUE(runUntil([&] { return ui().getNowPopUp() == POP::GOON && ui().goonPopUp->isSettled(); }, 600));
    ui().goonPopUp->btnCallback(2);  // continue for gold
    EXPECT_EQ(stage().getState(), State::PLAY);
    // No target is left at this point, so after the continue this monkey's leaving must bring the
    // stage to its result.
    stage().exitMonkey(1);
    ASSERT_TRUE(runUntil([&] { return ui().getNowPopUp() == POP::RESULT; }, 3000));
    EXPECT_GT(PlayerInfo::getInstance()->getStar(11, GameMode::Normal), 0) << "the clear records its stars";
}

TEST_F(StageHudTest, ContinueOfferOffersTheFreeAdvertFirstThenRaisesThePrice) {
    startPlay();
    auto priceShown = [&] {
        return ImageNumberData::read(ui().goonPopUp->goonTotemTextImages, numbers().stageNumbers);
    };
    // Each round fails the stage again without a throw. The first round offers the free advert at
    // a price of 100; in the second the other advert button takes its place and the price is 200.
    for (int round = 0; round < 2; ++round) {
        stage().startStopCheck();
        ASSERT_TRUE(runUntil([&] { return ui().getNowPopUp() == POP::GOON; }, 2000)) << round;
        GoonPopUp& offer = *ui().goonPopUp;
        EXPECT_EQ(offer.admobGoonButton->gameObject().activeSelf(), round == 0) << round;
        EXPECT_EQ(offer.admobButton->gameObject().activeSelf(), round == 1) << round;
        EXPECT_EQ(priceShown(), round == 0 ? 100 : 200) << round;
        // Half a second for the offer to open, so that the press counts.
        frames(30);
        offer.btnCallback(2);
        frames(30);
    }
    // The profile starts with 200 gold. The first continue takes 100 and the remaining 100 do not
    // cover 200, so the amount stays and the pop-up for lacking gold opens.
    EXPECT_EQ(PlayerInfo::getInstance()->getGold(), 200 - 100) << "the second continue (200) is refused";
    EXPECT_EQ(ui().getNowPopUp(), POP::ITEMFAIL);
}

TEST_F(StageHudTest, BonusBarCompletesTiersAndPaysGold) {
    struct Case {
        int have, picked;      // tier 0 (needs 2) progress and coconuts collected
        int gold, tier, left;  // gold gained, tier after, progress after
    } cases[] = {{1, 1, 1, 1, 0}, {1, 5, 2, 2, 1}, {0, 1, 0, 0, 1}};
    // 1 + 1 just fills tier 0, which pays 1 gold and leaves 0. 1 + 5 makes 6: 2 fill tier 0 and 3
    // fill tier 1, which pays 2 gold and leaves 1. 0 + 1 fills nothing, so no gold is paid and the
    // 1 is kept.
    for (const Case& c : cases) {
        SetUp();
        startPlay();
        PlayerInfo& profile = *PlayerInfo::getInstance();
        profile.setBonusCount(c.have);
        int gold = profile.getGold();
        for (int i = 0; i < c.picked; ++i) stage().getBonusPoints(100 + i);
        // Collecting the only target clears the stage, which leads to the result where the
        // coconuts are counted.
        SceneManager::active().findObjectOfType<Target>()->addDamage(1000);
        ASSERT_TRUE(runUntil([&] { return ui().getNowPopUp() == POP::RESULT; }, 3000));
        EXPECT_EQ(SceneManager::find("TotemSparkle"), nullptr) << "no sparkle before a tier is completed";
        // Game time stands still behind the result: the sparkle must play and be drawn in the
        // pop-up on real time.
        bool drawnInThePopUp = false;
        // Four seconds of real time for the bar to run through its tiers. The sparkle is looked
        // for in each frame, because it appears in the middle of the run and its particles need
        // not last to the end.
        for (int f = 0; f < 240; ++f) {
            frames(1);
            const engine::GameObject* on = SceneManager::find("TotemSparkle");
            if (!on || drawnInThePopUp) continue;
            const auto* system = on->getComponent<engine::ParticleSystem>();
            // The draw list is built without a window, so this shows what would be drawn and not
            // just that the effect exists.
            engine::DrawList drawn;
            engine::RenderSystem::collect(drawn, engine::RenderContext{});
            drawnInThePopUp = system->texture && system->particleCount() > 0 &&
                              std::any_of(drawn.screen.begin(), drawn.screen.end(), [&](const engine::ScreenItem& i) {
                                  // A picture in the screen list with the sparkle's own texture:
                                  // the particles have to be drawn with the interface, not with
                                  // the stage behind it.
                                  return !i.isText && i.shape.texture == system->texture.texture;
                              });
        }
        const engine::GameObject* sparkle = SceneManager::find("TotemSparkle");
        EXPECT_EQ(profile.getGold() - gold, c.gold) << c.have << "+" << c.picked;
        // Each completed tier pays one gold and sets the totem sparkling.
        EXPECT_EQ(sparkle != nullptr, c.gold > 0) << c.have << "+" << c.picked;
        EXPECT_EQ(drawnInThePopUp, c.gold > 0) << c.have << "+" << c.picked;
        if (sparkle) {
            // The sparkle must be the one the pool keeps for the result pop-up, not an extra copy.
            EXPECT_EQ(EffectPool::getInstance()->resultPopupTotemEffect.get(), sparkle);
        }
        EXPECT_EQ(profile.getMaxBonusArrayCount(), c.tier) << c.have << "+" << c.picked;
        EXPECT_EQ(profile.getBonusCount(), c.left) << c.have << "+" << c.picked;
        EXPECT_TRUE(ui().resultPopup->isSettled());
        TearDown();
    }
}

TEST_F(StageHudTest, TutorialPagesAndTheBackKey) {
    Util::setLanguageOverride("en");
    // Stage 3 opens its tutorial by itself, so the test waits for the tutorial here and not for
    // free play.
    loadStage(stageText({basics(2), rec("TargetObject", 0, 3, -3.45f)}), 3);
    frames(40);
    ASSERT_EQ(ui().getNowPopUp(), POP::TUTORIAL);
    TutorialPopUp& tutorial = *ui().tutorialPopUp;
    EXPECT_EQ(tutorial.maxPage, 3);
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the tutorial holds the game";
    EXPECT_FALSE(tutorial.beforeButton->isInteractable());
    // Pages are counted from 0, so two presses lead from the first page to index 2, the last of
    // three.
    tutorial.btnCallback(0);
    tutorial.btnCallback(0);
    EXPECT_EQ(tutorial.page, 2);
    EXPECT_FALSE(tutorial.nextButton->gameObject().activeSelf()) << "the last page offers the close button";
    EXPECT_TRUE(tutorial.closeButton->activeSelf());
    // The four slots are read as one number: a 3 for the page and a 3 for the total, with both
    // tens hidden, give 33.
    EXPECT_EQ(ImageNumberData::read(tutorial.pageNumbers, numbers().stageBananaMissionNumbers), 33) << "page 3 of 3";
    // Each picture has its own line under it.
    const std::string& picture = tutorial.nowTutorialSet.fileNames[2];
    EXPECT_EQ(picture, "Tutorial/tutorial_popup_skill_gold_monkey_03");
    EXPECT_EQ(tutorial.caption->text, "Three monkeys knock three places at once.");
    // Going back must also bring back the next button that the last page had hidden.
    tutorial.btnCallback(1);
    EXPECT_TRUE(tutorial.nextButton->gameObject().activeSelf());
    EXPECT_EQ(tutorial.caption->text, "It splits into three monkeys.");
    engine::Input::beginFrame();
    engine::Input::injectBackKey();
    engine::GameLoop::frame(1.0f / 60.0f);
    frames(20);
    EXPECT_EQ(ui().getNowPopUp(), POP::NONE);
    EXPECT_FALSE(tutorial.gameObject().activeSelf());
    // 0.87 is the pace of normal play, so closing must restore this and not a time scale of 1.
    EXPECT_NEAR(engine::Time::timeScale(), 0.87f, 1e-6) << "play goes on";
    Util::setLanguageOverride(std::nullopt);
}

// What an item does: on its shop card always, and over the stage at its first use only, for
// as long as the note lasts; met once, an item stays met at the next start.
TEST_F(StageHudTest, EachItemSaysWhatItDoesInTheShopAndAtItsFirstUse) {
    Util::setLanguageOverride("en");
    startPlay(rec("TargetObject", 0, 3, -3.45f) + "," + rec("TargetObject", 0, 5, -3.45f));
    for (int i = 0; i < ItemIntroduction::kItems; ++i) {
        const std::string line = ItemIntroduction::text(i);
        // A line equal to its key would mean that the key itself is displayed in place of a
        // sentence.
        EXPECT_NE(line, ItemIntroduction::key(i));
        // The first offers are the single items in item order, so the item index also picks the
        // card.
        engine::Transform* card = ui().shopPopUp->transform().find("Panel")->find("ItemSet")->find(
            "Offer" + std::to_string(ShopPopUp::kOffers[static_cast<std::size_t>(i)].button));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->find("About")->gameObject().getComponent<engine::Text>()->text, line);
    }
    engine::GameObject& note = *ui().itemNote;
    EXPECT_FALSE(note.activeSelf());
    // The note's time is game time, which advances 0.87 / 60 seconds per frame, so the seconds are
    // divided by that. Ten frames are added to be past the end.
    const int noteFrames = static_cast<int>(StageUIManager::kItemNoteSeconds / (1.0 / 60 * 0.87)) + 10;

    stage().useItem(0);
    ASSERT_TRUE(note.activeSelf());
    EXPECT_EQ(ui().itemNoteText->text, "Shakes every block loose from the ground.");
    frames(noteFrames);
    EXPECT_FALSE(note.activeSelf()) << "the note goes after its time";
    // Used again, the same item must bring no note, not even for a moment, so two frames are
    // enough to look.
    stage().useItem(0);
    frames(2);
    EXPECT_FALSE(note.activeSelf()) << "only the first use is explained";

    stage().useItem(1);
    EXPECT_EQ(ui().itemNoteText->text, "Turns every block into fragile ice.");
    // The second item's note is replaced by the third's halfway through. Another half plus ten
    // frames takes the second past its full time, yet the note must still show, because the third
    // has had just about half of its own; the last half then ends it.
    frames(noteFrames / 2);
    stage().useItem(2);
    EXPECT_EQ(ui().itemNoteText->text, "Collects one banana, picked at random.");
    frames(noteFrames / 2 + 10);
    EXPECT_TRUE(note.activeSelf()) << "a later line keeps its own time";
    frames(noteFrames / 2);
    EXPECT_FALSE(note.activeSelf());

    // Reading the settings again from storage stands for a new start: the items met must have been
    // saved when they were used.
    engine::SettingsStore::reload();
    for (int i = 0; i < ItemIntroduction::kItems; ++i) EXPECT_TRUE(ItemIntroduction::met(i)) << i;
    Util::setLanguageOverride(std::nullopt);
}

// Every language's item and tutorial lines fit their boxes as the window measures them (with
// the fonts it draws with): a caption and a note on one line at three quarters of their size
// or more, a shop card's line in its two lines at no less than the card allows.
TEST_F(StageHudTest, EveryLanguagesItemAndTutorialLinesFitTheirBoxes) {
    startPlay();
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    {
        // The rasterizer lives in an inner scope so that it is gone before TTF_Quit() shuts down
        // the font library it uses.
        engine::TextRasterizer raster;
        // The hook keeps a reference to the rasterizer, so it must be taken out again before the
        // scope ends. Sizes are rounded to whole pixels before measuring.
        engine::Text::setMeasureHook([&raster](const std::string& text, float px) {
            return raster.measure(text, static_cast<int>(std::lround(px))).x;
        });
        engine::Transform* items = ui().shopPopUp->transform().find("Panel")->find("ItemSet");
        struct Box {
            const engine::Text* text;
            std::vector<std::string> keys;
            float least;  // the smallest size allowed, as a share of the box's own
            std::size_t lines;
        };
        const TutorialPopUp& tutorial = *ui().tutorialPopUp;
        std::vector<std::string> captions;
        // The captions of every tutorial set are gathered, not just those of the set on display,
        // since all of them share one caption box.
        for (const TutorialSet& set : tutorial.tutorialSet)
            for (const std::string& picture : set.fileNames) captions.push_back(TutorialPopUp::captionKey(picture));
        std::vector<Box> boxes{{tutorial.caption.get(), captions, 0.75f, 1}};
        std::vector<std::string> notes;
        for (int i = 0; i < ItemIntroduction::kItems; ++i) {
            notes.push_back(ItemIntroduction::key(i));
            const auto& offer = ShopPopUp::kOffers[static_cast<std::size_t>(i)];
            const engine::Text* card = items->find("Offer" + std::to_string(offer.button))
                                           ->find("About")
                                           ->gameObject()
                                           .getComponent<engine::Text>();
            boxes.push_back({card, {ItemIntroduction::key(i)}, card->minSizeFactor, 2});
        }
        // All three notes share one box over the stage, while each item's card in the shop has its
        // own, so the item lines are checked in both places.
        boxes.push_back({ui().itemNoteText.get(), notes, 0.75f, 1});
        int laidOut = 0;
        for (const auto& lang : Util::languages()) {
            Util::setLanguageOverride(lang.code);
            // The texts are read again after each change of language, so that the lines looked up
            // below belong to the language just set.
            LanguageText::reload();
            for (const Box& box : boxes) {
                const engine::Vec2 size = box.text->getComponent<engine::RectTransform>()->sizeDelta;
                for (const std::string& key : box.keys) {
                    // A separate text with the box's wrapping and smallest size does the layout,
                    // so the labels of the running stage are left unchanged.
                    engine::Text probe;
                    probe.text = LanguageText::get(key);
                    probe.wrap = box.text->wrap;
                    probe.minSizeFactor = box.text->minSizeFactor;
                    const auto fit = probe.layout(size.x, size.y, box.text->fontSize);
                    EXPECT_LE(fit.lines.size(), box.lines) << lang.code << " " << key << ": " << probe.text;
                    // The small allowance covers rounding in the product of size and share.
                    EXPECT_GE(fit.pixelSize, box.text->fontSize * box.least - 1e-3f)
                        << lang.code << " " << key << ": " << probe.text;
                    // The line count alone does not show that a long word fits, so each line is
                    // also measured against the width at the size the layout chose.
                    for (const std::string& line : fit.lines)
                        EXPECT_LE(engine::Text::measure(line, fit.pixelSize), size.x) << lang.code << " " << key;
                    ++laidOut;
                }
            }
        }
        // 16 languages, each with 31 captions, 3 card lines and 3 notes, make 592 layouts. The
        // count catches a list that came out empty, and it has to be changed whenever a language,
        // a tutorial picture or an item is added.
        EXPECT_EQ(laidOut, 16 * (31 + 3 + 3));
        engine::Text::setMeasureHook(nullptr);
    }
    TTF_Quit();
    Util::setLanguageOverride(std::nullopt);
    // With the override gone, the texts are read once more so that later tests do not find those
    // of the last language in the list.
    LanguageText::reload();
}

TEST(LetterBoxFit, ViewportAndFittedSizeByAspect) {
    struct Case {
        float w, h;
        engine::Rect viewport;
        engine::Vec2 fitted;
    } cases[] = {
        {2400, 1080, {0, 0, 1, 1}, {2400, 1080}},
        {2960, 1080, {(1 - 2520.0f / 2960) / 2, 0, 2520.0f / 2960, 1}, {2520, 1080}},
        {1024, 1024, {0, 0.125f, 1, 0.75f}, {1024, 768}},
        {960, 720, {0, 0, 1, 1}, {960, 720}},
    };
    for (const Case& c : cases) {
        LetterBox::Fit f = LetterBox::fitFor(c.w, c.h);
        EXPECT_NEAR(f.viewport.x, c.viewport.x, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(f.viewport.y, c.viewport.y, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(f.viewport.w, c.viewport.w, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(f.viewport.h, c.viewport.h, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(f.fitted.x, c.fitted.x, 0.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(f.fitted.y, c.fitted.y, 0.5f) << c.w << "x" << c.h;
    }
}

// At every window shape the launcher and a target near the right edge are in view.
TEST_F(StageHudTest, TheViewFitsEveryWindowShape) {
    // These are the narrowest and widest shapes that fill the window, the usual one between them,
    // and a square one that needs bars.
    for (auto [w, h] : {std::pair{960, 720}, std::pair{1280, 720}, std::pair{2520, 1080}, std::pair{1024, 1024}}) {
        SetUp();
        // The size is set before the stage loads, so that the camera is fitted to this shape from
        // the start.
        engine::Screen::setSize(w, h);
        startPlay(rec("TargetObject", 0, 7.6f, -3.45f));
        engine::Camera* cam = engine::Camera::main();
        // Viewport coordinates run from 0 to 1 over the picture, and a point exactly on the edge
        // still counts as seen. It is the object's position that is tested, not its whole outline.
        auto inView = [&](engine::Vec3 p) {
            engine::Vec3 v = cam->worldToViewportPoint(p);
            return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
        };
        EXPECT_TRUE(inView(SceneManager::active().findObjectOfType<ShootingTree>()->transform().position()))
            << w << "x" << h;
        EXPECT_TRUE(inView(SceneManager::active().findObjectOfType<Target>()->transform().position())) << w << "x" << h;
        // Nothing is thrown, so after two seconds the target must still be uncollected at its
        // place near the edge.
        frames(120);
        EXPECT_EQ(stage().getNowGetTargets(), 0) << w << "x" << h;
        TearDown();
    }
}

// The result's clear buttons: one retry beside the next-stage button, and at the last stage a
// single retry where the next-stage button stood (never two retries side by side).
TEST_F(StageHudTest, TheLastStagesResultShowsOneRetryAndNoNextStage) {
    for (int number : {11, 550}) {
        SCOPED_TRACE(number);
        startPlay(rec("TargetObject", 0, 3, -3.45f), 2, number);
        SceneManager::active().findObjectOfType<Target>()->addDamage(1000);
        ASSERT_TRUE(runUntil([&] { return ui().getNowPopUp() == POP::RESULT; }, 3000));
        // The result's buttons come up in the course of its sequence, so they are counted once it
        // has had time to run.
        frames(200);
        // All bindings are counted, because ButtonBinding::find() returns a single button and
        // would not tell two retries from one.
        auto shown = [](int n) {
            int count = 0;
            for (ButtonBinding* b : SceneManager::active().findObjectsOfType<ButtonBinding>())
                if (b->owner == "ResultPopUP" && b->number == n && b->shown()) count++;
            return count;
        };
        EXPECT_EQ(shown(2), 1) << "retry buttons";
        // Stage 11 has a stage after it, so the next-stage button is expected once; 550 is the
        // last, so it must be missing there while the one retry stays.
        EXPECT_EQ(shown(3), number == 550 ? 0 : 1) << "next-stage buttons";
    }
}

}  // namespace
}  // namespace canopy::testing
