/*
 * Builds the dimming layer and the stage's pop-ups as hidden object trees and hands their
 * addresses to the StageUIManager. Most start from popupRoot, which makes a full-screen root with
 * a panel, and the two-button ones go through confirmation on top of that; the continue and result
 * screens lay out their own roots. Buttons are bound by number and the pop-up's class decides what
 * a number does, so the numbers here and in the classes must change together. Creation order is
 * stacking order, from the dimming layer up to the gold notice.
 */
#include "game/scenes/StagePopUps.h"

#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "game/content/EffectContent.h"
#include "game/manager/GameManager.h"
#include "game/manager/StageUIManager.h"
#include "game/platform/PlayerOptions.h"
#include "game/scenes/ShopBuilder.h"
#include "game/ui/ClearPopUp.h"
#include "game/ui/DimmingLayer.h"
#include "game/ui/ExitPopUp.h"
#include "game/ui/GoonPopUp.h"
#include "game/ui/ItemFailPopUp.h"
#include "game/ui/PausePopUp.h"
#include "game/ui/ResultPopUP.h"
#include "game/ui/RetryPopUp.h"
#include "game/ui/ReviewPopUp.h"
#include "game/ui/TutorialPopUp.h"
#include "game/ui/main/ShopPopUp.h"

namespace canopy {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

namespace {

constexpr Vec2 kRound{96, 96};
constexpr Vec2 kSmallRound{80, 80};

// A pop-up's root covers the screen (so its buttons are laid out from the centre); its panel
// is what the opening and closing scale.
template <class T>
T& popupRoot(UiBuilder& b, GameObject& container, const std::string& name, GameObject*& panel, Vec2 panelSize,
             const std::string& panelPicture) {
    // Fills in the panel pointer for the caller, who goes on adding children to the panel after
    // this returns, although the root is already inactive by then.
    GameObject& root = b.fill(name, container);
    auto& popup = root.addComponent<T>();
    panel = &b.at("Panel", root, {0, 0}, panelSize);
    // A panel without a picture gets no image and so catches no presses itself; the clear banner
    // relies on this, as its ribbons bring their own. With a picture, the panel takes the presses
    // that land between its buttons.
    if (!panelPicture.empty()) b.picture(*panel, panelPicture).raycastTarget = true;
    popup.tweenTarget = panel->template getComponent<RectTransform>();
    root.setActive(false);
    return popup;
}

// Looks up the file for the player's language and falls back to an empty sprite when there is
// none, so callers can assign the result without a check.
engine::Sprite languagePicture(const std::string& name) {
    auto file = GameManager::getLangugeFileName(FILETTYPE::Png, name);
    return file ? engine::SpriteLibrary::get(*file) : engine::Sprite{};
}

// The picture depends on the language, so the image is set by hand instead of by a fixed path. The
// disabled look is the same name with a suffix: "ad_reward" pairs with "ad_reward_off", and both
// are needed. Binding a number is left to the caller.
engine::Button& advertButton(UiBuilder& b, GameObject& parent, const std::string& name, Vec2 pos,
                             const std::string& picture) {
    GameObject& o = b.at(name, parent, pos, {230, 84});
    auto& img = o.addComponent<engine::Image>();
    img.sprite = languagePicture(picture);
    auto& button = o.addComponent<engine::Button>();
    button.spriteState.disabled = languagePicture(picture + "_off");
    return button;
}

// A gold counter: the coin and the digits, right-aligned against the plate's right end.
std::vector<engine::Ref<engine::Image>> goldCounter(UiBuilder& b, GameObject& parent, Vec2 pos, float pitch) {
    GameObject& plate = b.at("Gold", parent, pos, {250, 54});
    b.picture(plate, "Sprites/UI/gold_plate");
    b.picture("Coin", plate, {-100, 0}, {44, 44}, "Sprites/UI/gold");
    // The eleventh slot is fixed at x = 100 and the others run left from it. At a pitch of 18, for
    // example, the first stands at 100 - 180 = -80, while a larger pitch brings it closer to the
    // coin at -100.
    return b.digits("Digit", plate, 11, {100 - 10 * pitch, 0}, pitch, {26, 36});
}

// A confirmation: a panel with a wrapped text and two buttons.
template <class T>
T& confirmation(UiBuilder& b, GameObject& container, const std::string& name, const std::string& okPicture) {
    // The pop-up type must offer text, tweenTarget and bindButton, and has to treat number 0 as
    // agreement and 1 as cancelling. The text starts empty and is the type's to fill. The names
    // "Panel" and "Ok" are searched for by buildItemFailPopUp.
    GameObject* panel = nullptr;
    auto& popup = popupRoot<T>(b, container, name, panel, {580, 380}, "Sprites/UI/panel_small");
    popup.text = &b.text(b.at("Text", *panel, {0, 58}, {470, 150}), "", 34);
    popup.bindButton(b.button("Ok", *panel, {120, -88}, kRound, okPicture), 0);
    popup.bindButton(b.button("Cancel", *panel, {-120, -88}, kRound, "Sprites/UI/btn_close"), 1);
    return popup;
}

ClearPopUp& buildClear(UiBuilder& b, GameObject& c) {
    GameObject* banner = nullptr;
    auto& popup = popupRoot<ClearPopUp>(b, c, "ClearPopUp", banner, {800, 200}, "");
    // Lifts the banner 60 above the centre; popupRoot places its panels exactly on it.
    banner->getComponent<RectTransform>()->anchoredPosition = {0, 60};
    // One ribbon shows at a time; the words come from the language folder.
    auto ribbon = [&](const std::string& name, const std::string& picture, const std::string& words) -> GameObject& {
        // The words are a child of their ribbon, so switching a ribbon off takes its words along.
        GameObject& look = b.fill(name, *banner);
        b.picture(look, picture).raycastTarget = true;
        b.at(name + "Text", look, {0, 8}, {560, 103}).addComponent<engine::Image>().sprite = languagePicture(words);
        return look;
    };
    // Both ribbons leave here active and fill the same banner, so one has to be switched off
    // before the pop-up is shown.
    popup.failImage = &ribbon("FailImage", "Sprites/UI/banner_fail", "banner_fail_text");
    popup.clearImage = &ribbon("ClearImage", "Sprites/UI/banner_clear", "banner_clear_text");
    return popup;
}

GoonPopUp& buildGoon(UiBuilder& b, GameObject& c) {
    GameObject& root = b.fill("GoonPopUp", c);
    auto& popup = root.addComponent<GoonPopUp>();
    // The panel and the monkey peeking over it.
    popup.restBox = {740, 720};
    GameObject& bg = b.at("FailBG", root, {0, 30}, {720, 480});
    b.picture(bg, "Sprites/UI/panel").raycastTarget = true;
    GameObject& peek = b.at("Peek", bg, {0, 262}, {200, 110});
    b.picture(peek, "Sprites/UI/goon_peek");
    peek.setActive(false);
    popup.failBG = bg.getComponent<RectTransform>();

    b.picture("Monkeys", bg, {0, 110}, {280, 130}, "Sprites/UI/goon_monkeys");
    // The pitch comes from the pop-up itself, so the slots built here and any later layout by the
    // class use the same spacing.
    popup.goldTotemTextImages = goldCounter(b, bg, {170, 195}, popup.goldPitch);
    engine::Button& cont = b.button("ContinueButton", bg, {0, -30}, {340, 100}, "Sprites/UI/btn_wide");
    // Numbers on this pop-up: 0 opens the shop, 2 continues, 3 gives up and 4 is shared by the two
    // advert buttons.
    popup.bindButton(cont, 2);
    b.picture("Coin", cont.gameObject(), {-80, 4}, {56, 56}, "Sprites/UI/gold");
    // The price sits inside the button, so it moves and hides with it. At a pitch of 34 the four
    // slots stand at -24, 10, 44 and 78, to the right of the coin.
    popup.goonTotemTextImages = b.digits("Price", cont.gameObject(), 4, {-24, 4}, 34, {38, 52});
    popup.bindButton(b.button("GiveUpButton", bg, {-245, -160}, kRound, "Sprites/UI/btn_close"), 3);
    engine::Button& shop = b.button("ShopButton", bg, {245, -160}, kRound, "Sprites/UI/btn_shop");
    popup.bindButton(shop, 0);
    popup.shopButton = &shop;
    // Both advert buttons take the same spot and the same number, so no more than one may be
    // active at a time, and the number alone does not tell which was pressed.
    popup.admobGoonButton = &advertButton(b, bg, "AdContinueButton", {0, -160}, "ad_continue");
    popup.admobButton = &advertButton(b, bg, "AdGoldButton", {0, -160}, "ad_reward");
    popup.bindButton(*popup.admobGoonButton, 4);
    popup.bindButton(*popup.admobButton, 4);
    root.setActive(false);
    return popup;
}

ResultPopUP& buildResult(UiBuilder& b, GameObject& c) {
    GameObject& root = b.fill("ResultPopUP", c);
    auto& popup = root.addComponent<ResultPopUP>();
    // The panel (30 above the centre) with its leaves and counters.
    popup.restBox = {780, 620};
    GameObject& clearBG = b.at("ClearBG", root, {0, 30}, {740, 520});
    b.picture(clearBG, "Sprites/UI/panel_clear").raycastTarget = true;
    popup.clearBG = clearBG.getComponent<RectTransform>();
    GameObject& failBG = b.at("FailBG", root, {0, 30}, {740, 520});
    b.picture(failBG, "Sprites/UI/panel").raycastTarget = true;
    popup.failBG = failBG.getComponent<RectTransform>();

    // Stars, counters and buttons hang on this object and not on either background, so one set
    // serves both a clear and a fail. The backgrounds share one place, and picking between them is
    // not done here.
    GameObject& content = b.at("Content", root, {0, 0}, {740, 520});
    popup.content = content.getComponent<RectTransform>();
    for (int i = 0; i < 3; ++i) {
        // Gives x = -130, 0 and 130, with the middle star 20 higher. The loop for the animated
        // stars repeats the formula, and both must agree or the stars land beside their slots.
        float x = -130.0f + 130.0f * static_cast<float>(i), y = i == 1 ? 160.0f : 140.0f;
        b.picture(std::string("StarSlot") + std::to_string(i), content, {x, y}, {112, 112}, "Sprites/UI/star_off");
    }
    // Zero offset, so a sparkle can use its star's coordinates unchanged. It is created before the
    // animated stars and therefore lies beneath them.
    GameObject& effects = b.at("StarsEffect", content, {0, 0}, {0, 0});
    for (int i = 0; i < 3; ++i) {
        float x = -130.0f + 130.0f * static_cast<float>(i), y = i == 1 ? 160.0f : 140.0f;
        GameObject& star = b.at(std::string("Star") + std::to_string(i), content, {x, y}, {112, 112});
        auto& rig = star.addComponent<engine::SkeletonGraphic>();
        rig.setSkeletonData("Skeletons/result_star");
        rig.rigHeight = 1;
        popup.stars[static_cast<std::size_t>(i)] = &rig;
        // The motion setting is read once, while the screen is being built; nothing here updates
        // these pictures if it changes later.
        GameObject& sparkle = b.at(std::string("Sparkle") + std::to_string(i), effects, {x, y}, {170, 170});
        // Reduced motion: the star lands without its flash.
        b.picture(sparkle, "Sprites/UI/sparkle").color.a = PlayerOptions::reducedMotion() ? 0.0f : 1.0f;
        sparkle.setActive(false);
    }
    popup.starsEffect = &effects;
    GameObject& score = b.at("Score", content, {0, 55}, {400, 60});
    // The slots start at the centre and run to the right, unlike the gold counter, which is set
    // back by ten pitches; centring the score is not done here.
    popup.scoreTextImages = b.digits("Digit", score, 11, {0, 0}, popup.scorePitch, {36, 52});

    GameObject& bonus = b.at("Bonus", content, {10, -40}, {391, 40});
    b.picture(b.fill("Back", bonus), "Sprites/UI/bar_bg");
    GameObject& fill = b.fill("Bar", bonus);
    popup.bonusBar = &b.picture(fill, "Sprites/UI/bar_fill");
    // Horizontal fill shows the bar by a fraction of its width, so progress changes the fill and
    // never the object's size.
    popup.bonusBar->fill = engine::ImageFill::Horizontal;
    GameObject& coconut = b.at("Coconut", bonus, {-250, 0}, {60, 60});
    b.picture(coconut, "Sprites/UI/coconut");
    GameObject& count = b.at("Count", coconut, {26, -18}, {30, 40});
    popup.coconutTextImage = &b.picture(count, "Sprites/UI/Numbers/banana_0");
    // Has to agree with the banana_0 picture just set: the number and the digit on show both start
    // at zero.
    popup.nowCoconutCount = 0;
    GameObject& totem = b.at("Totem", bonus, {246.7f, 13.5f}, {66, 66});
    b.picture(totem, "Sprites/UI/totem");
    popup.totem = totem.getComponent<RectTransform>();
    // The reward that rises from the totem: its rest position (194.1, -9.6) lies on the totem.
    GameObject& effectSpace = b.at("TotemEffectSpace", bonus, {246.7f - 194.1f, 13.5f + 9.6f}, {0, 0});
    GameObject& totemEffect = b.at("TotemEffect", effectSpace, {194.1f, -9.6f}, {66, 66});
    b.picture(totemEffect, "Sprites/UI/totem");
    popup.totemEffect = totemEffect.getComponent<RectTransform>();
    // The sparkle a completed tier sets off over the totem (the effect pool plays it).
    GameObject& sparkleHolder = b.at("ResultPopUpTotemEffect", bonus, {246.7f, 13.5f}, {66, 66});
    content::buildTotemSparkle(b.at("TotemSparkle", sparkleHolder, {0, 0}, {66, 66}));
    // The bar is 391 wide, so -195.5 is exactly its left end, where the monkey starts out.
    GameObject& marker = b.at("BonusMonkey", bonus, {-195.5f, 24}, {80, 80});
    auto& markerRig = marker.addComponent<engine::SkeletonGraphic>();
    markerRig.setSkeletonData("Skeletons/baby");
    markerRig.rigHeight = 1.1f;
    markerRig.setAnimation(0, "idle_01", true);
    popup.bonusMonkey = marker.getComponent<RectTransform>();
    popup.bonusMonkeyAnimation = &markerRig;

    popup.goldTotemTextImages = goldCounter(b, content, {-200, 222}, popup.goldPitch);
    engine::Button& shop = b.button("ShopButton", content, {-50, 222}, kSmallRound, "Sprites/UI/btn_shop");
    popup.bindButton(shop, 0);
    popup.shopButton = &shop;
    popup.admobButton = &advertButton(b, content, "AdGoldButton", {220, 222}, "ad_reward");
    popup.bindButton(*popup.admobButton, 4);

    // Numbers are shared with the fail set: 1 is the menu, 2 retry and 6 watch, while 3 for next
    // and 5 for share occur only here. The five places are x = -250, -130, 0, 130 and 250.
    GameObject& clearSet = b.at("ClearButtons", content, {0, -170}, {700, 120});
    GameObject& next = b.at("Next", clearSet, {0, 0}, {170, 170});
    b.picture("NextGlow", next, {0, 0}, {170, 170}, "Sprites/UI/next_glow");
    popup.bindButton(b.button("NextButton", next, {0, 0}, {124, 124}, "Sprites/UI/btn_next"), 3);
    popup.bindButton(b.button("RetryButton", clearSet, {-130, 0}, kRound, "Sprites/UI/btn_retry"), 2);
    popup.bindButton(b.button("MenuButton", clearSet, {-250, 0}, kRound, "Sprites/UI/btn_menu"), 1);
    popup.bindButton(b.button("ShareButton", clearSet, {250, 0}, kRound, "Sprites/UI/btn_share"), 5);
    engine::Button& watch = b.button("WatchButton", clearSet, {130, 0}, kRound, "Sprites/UI/btn_watch");
    popup.bindButton(watch, 6);
    // Each button set has its own watch button; the list lets the pop-up treat the two alike.
    popup.watchButtons.emplace_back(&watch.gameObject());
    // Has the place and size of the next button and the number of the ordinary retry. It starts
    // hidden because the two would otherwise lie on top of each other.
    engine::Button& endRetry = b.button("EndRetryButton", clearSet, {0, 0}, {124, 124}, "Sprites/UI/btn_retry");
    popup.bindButton(endRetry, 2);
    popup.endRetryBtn = endRetry.getComponent<RectTransform>();
    endRetry.gameObject().setActive(false);
    popup.clearBtnSet = &clearSet;

    // Lies on the same strip as the clear buttons, so only one of the two sets may be active when
    // the pop-up shows.
    GameObject& failSet = b.at("FailButtons", content, {0, -170}, {700, 120});
    popup.bindButton(b.button("MenuButton", failSet, {-140, 0}, kRound, "Sprites/UI/btn_menu"), 1);
    popup.bindButton(b.button("RetryButton", failSet, {60, 0}, {124, 124}, "Sprites/UI/btn_retry"), 2);
    engine::Button& failWatch = b.button("WatchButton", failSet, {230, 0}, kRound, "Sprites/UI/btn_watch");
    popup.bindButton(failWatch, 6);
    popup.watchButtons.emplace_back(&failWatch.gameObject());
    popup.failBtnSet = &failSet;
    root.setActive(false);
    return popup;
}

PausePopUp& buildPause(UiBuilder& b, GameObject& c) {
    GameObject* panel = nullptr;
    auto& popup = popupRoot<PausePopUp>(b, c, "PausePopUp", panel, {580, 420}, "Sprites/UI/panel_small");
    b.picture("Title", *panel, {0, 150}, {240, 84}, "Sprites/UI/pause_title");
    // The on and off looks of a setting are two buttons with one place and one number, so pressing
    // either runs the same action. Both are active after the build, and the stored pointers let
    // the pop-up show the one that fits the setting.
    auto toggle = [&](const char* name, Vec2 pos, const char* picture, int number) -> GameObject& {
        engine::Button& button = b.button(name, *panel, pos, kRound, picture);
        popup.bindButton(button, number);
        return button.gameObject();
    };
    popup.bgmOnButton = &toggle("MusicOn", {-80, 35}, "Sprites/UI/btn_music", 0);
    popup.bgmOffButton = &toggle("MusicOff", {-80, 35}, "Sprites/UI/btn_music_off", 0);
    popup.effectOnButton = &toggle("SoundOn", {80, 35}, "Sprites/UI/btn_sound", 1);
    popup.effectOffButton = &toggle("SoundOff", {80, 35}, "Sprites/UI/btn_sound_off", 1);
    popup.bindButton(b.button("ExitButton", *panel, {-160, -92}, kRound, "Sprites/UI/btn_menu"), 2);
    popup.bindButton(b.button("RetryButton", *panel, {0, -92}, kRound, "Sprites/UI/btn_retry"), 3);
    popup.bindButton(b.button("ResumeButton", *panel, {160, -92}, {112, 112}, "Sprites/UI/btn_play"), 4);
    return popup;
}

ReviewPopUp& buildReview(UiBuilder& b, GameObject& c) {
    GameObject* panel = nullptr;
    auto& popup = popupRoot<ReviewPopUp>(b, c, "ReviewPopUp", panel, {580, 400}, "Sprites/UI/panel_small");
    // Title and body start empty, so the wording is the pop-up's to set before it is seen.
    popup.title = &b.text(b.at("Title", *panel, {0, 118}, {470, 56}), "", 40);
    popup.body = &b.text(b.at("Text", *panel, {0, 28}, {470, 120}), "", 30);
    popup.bindButton(b.button("ReviewButton", *panel, {120, -98}, kRound, "Sprites/UI/btn_review"), 0);
    popup.bindButton(b.button("LaterButton", *panel, {-120, -98}, kRound, "Sprites/UI/btn_close"), 1);
    return popup;
}

TutorialPopUp& buildTutorial(UiBuilder& b, GameObject& c) {
    GameObject* panel = nullptr;
    auto& popup = popupRoot<TutorialPopUp>(b, c, "TutorialPopUp", panel, {860, 560}, "Sprites/UI/panel_tutorial");
    GameObject& page = b.at("Page", *panel, {0, 40}, {640, 360});
    popup.images = &b.picture(page, "");
    // The picture's line, in the room between the picture and the page counter.
    engine::Text& caption = b.text(b.at("Caption", *panel, {0, -162}, {680, 34}), "", 26);
    caption.wrap = false;
    popup.caption = &caption;
    GameObject& prevHolder = b.at("BeforeHolder", *panel, {-372, 40}, kRound);
    prevHolder.transform().setLocalScale({-1, 1, 1});  // the next arrow, turned over
    // The mirroring is on the holder, which leaves the button's own scale untouched.
    engine::Button& before = b.button(b.fill("BeforeButton", prevHolder), "Sprites/UI/btn_next");
    popup.bindButton(before, 1);
    popup.beforeButton = &before;
    engine::Button& next = b.button("NextButton", *panel, {372, 40}, kRound, "Sprites/UI/btn_next");
    popup.bindButton(next, 0);
    popup.nextButton = &next;
    // Shares the place of the next arrow and starts hidden, so that a swap of the two turns the
    // same spot from paging into closing.
    engine::Button& close = b.button("CloseButton", *panel, {372, 40}, kRound, "Sprites/UI/btn_ok");
    popup.bindButton(close, 2);
    popup.closeButton = &close.gameObject();
    close.gameObject().setActive(false);
    GameObject& numbers = b.at("PageNumber", *panel, {0, -205}, {200, 50});
    auto shown = b.digits("Page", numbers, 2, {-56, 0}, 26, {30, 42});
    b.picture("Slash", numbers, {0, 0}, {24, 42}, "Sprites/UI/Numbers/banana_slash");
    auto total = b.digits("Total", numbers, 2, {30, 0}, 26, {30, 42});
    // Current page first, then the page total, two slots each. Around the slash at 0 they stand at
    // -56 and -30, and at 30 and 56.
    popup.pageNumbers = {shown[0], shown[1], total[0], total[1]};
    return popup;
}

}  // namespace

// Expects an empty container above the HUD. Each pop-up is created in the order it should stack,
// so moving a line here changes what covers what.
void buildStagePopUps(UiBuilder& b, GameObject& container, StageUIManager& ui) {
    GameObject& blind = b.fill("Blind", container);
    // As a raycast target the dark layer takes the presses that miss a pop-up, which keeps them
    // from the HUD beneath while it is active.
    b.picture(blind, "", {0, 0, 0, 0.7f}).raycastTarget = true;
    ui.Blind = &blind.addComponent<DimmingLayer>();
    blind.setActive(false);

    ui.clearPopup = &buildClear(b, container);
    ui.goonPopUp = &buildGoon(b, container);
    ui.resultPopup = &buildResult(b, container);
    ui.pausePopUp = &buildPause(b, container);
    ui.exitPopUp = &buildExitPopUp(b, container);
    ui.retryPopUp = &confirmation<RetryPopUp>(b, container, "RetryPopUp", "Sprites/UI/btn_retry");
    ui.reviewPopUp = &buildReview(b, container);
    ui.tutorialPopUp = &buildTutorialPopUp(b, container);
    ui.shopPopUp = &buildShopPopUp(b, container);
    // Last: the notice covers whatever asked for the gold.
    ui.itemFailPopUp = &buildItemFailPopUp(b, container);
}

ExitPopUp& buildExitPopUp(UiBuilder& b, GameObject& container) {
    return confirmation<ExitPopUp>(b, container, "ExitPopUp", "Sprites/UI/btn_menu");
}

ItemFailPopUp& buildItemFailPopUp(UiBuilder& b, GameObject& container) {
    auto& itemFail = confirmation<ItemFailPopUp>(b, container, "ItemFailPopUp", "Sprites/UI/btn_shop");
    // The shared builder returns only the pop-up, so the button is found again by name. The path
    // must match the names that popupRoot and confirmation give, because the results are used
    // without a check.
    itemFail.shopButton = itemFail.transform().find("Panel")->find("Ok")->gameObject().getComponent<engine::Button>();
    return itemFail;
}

// Gives the file-local builder a name that other files can call; the main menu builds its tutorial
// through it.
TutorialPopUp& buildTutorialPopUp(UiBuilder& b, GameObject& container) { return buildTutorial(b, container); }

}  // namespace canopy
