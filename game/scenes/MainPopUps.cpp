/*
 * Builds the pop-ups and side panels of the main menu. Each builder makes or borrows a root
 * object, fills it with pictures and texts, binds its buttons by number and gives the component
 * the objects it has to change later. The daily, reward, options and games builders make their own
 * roots and leave them inactive. The exit and tutorial builders start from the shared pop-ups and
 * alter them, finding the parts by name, so they depend on how those are put together.
 */
#include "game/scenes/MainPopUps.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/platform/LanguageText.h"
#include "game/scenes/AccessPage.h"
#include "game/scenes/MenuLook.h"
#include "game/scenes/StagePopUps.h"
#include "game/scenes/UiBuilder.h"
#include "game/ui/ExitPopUp.h"
#include "game/ui/TutorialPopUp.h"
#include "game/ui/main/AccessOptions.h"
#include "game/ui/main/EveryDayPopUp.h"
#include "game/ui/main/GameCenterPopUp.h"
#include "game/ui/main/MainManager.h"
#include "game/ui/main/OptionPopUp.h"
#include "game/ui/main/RewardPopUp.h"

namespace canopy {

using engine::GameObject;
using engine::Vec2;

namespace {

std::string menuSprite(const std::string& name) { return "Sprites/Menu/" + name; }

// A centred notice card: the pop-up object fills the canvas, its panel pops.
GameObject& noticePanel(UiBuilder& ui, PopUp& popup, GameObject& root, const std::string& titleKey) {
    GameObject& panel = ui.at("Panel", root, {0, 0}, {640, 440});
    touchable(ui.picture(panel, "Sprites/UI/panel"));
    // The tween gets the panel and not the root, so the full-screen object keeps its size while
    // the card pops.
    popup.tweenTarget = panel.getComponent<engine::RectTransform>();
    // The panel's top edge is 220 above its centre. At 206, a ribbon 96 high straddles that edge
    // and stands 34 above it.
    GameObject& title = ui.at("Title", panel, {0, 206}, {380, 96});
    ui.picture(title, menuSprite("ribbon"));
    ui.text(ui.at("Label", title, {0, 8}, {320, 56}), LanguageText::get(titleKey), 38, kCream);
    return panel;
}

engine::Button& wideButton(UiBuilder& ui, PopUp& popup, GameObject& parent, Vec2 pos, const std::string& label,
                           int number) {
    // The object's name carries the number, so two buttons of one panel stay distinct as long as
    // their numbers do.
    GameObject& o = ui.at("Button" + std::to_string(number), parent, pos, {240, 80});
    auto& b = ui.button(o, "Sprites/UI/btn_wide");
    ui.text(ui.at("Label", o, {0, 4}, {220, 50}), label, 32, kCream);
    popup.bindButton(b, number);
    return b;
}

// A side panel the height of the screen at the left or right edge.
GameObject& sidePanelRoot(UiBuilder& ui, GameObject& parent, const std::string& name, bool right) {
    GameObject& o = ui.scene.createObject(name, &parent.transform());
    auto& r = engine::RectTransform::ensure(o);
    const float edge = right ? 1.0f : 0.0f;
    // Both anchors lie on the same side edge but run from bottom to top, so the panel stretches
    // with the screen's height. The zero height in sizeDelta then means "exactly as high as the
    // parent", while 506 is a real width.
    r.setAnchors({edge, 0}, {edge, 1});
    r.pivot = {0.5f, 0.5f};
    r.sizeDelta = {506, 0};
    // Starts the panel just outside the screen. The pivot is in the middle and 253 is half of 506,
    // so on the right it covers 0 to 506 beyond the edge. A change of width needs this offset
    // changed to half of it, or a strip would show or a gap open.
    r.anchoredPosition = {right ? 253.0f : -253.0f, 0};
    // Touches on the panel's ground stop here instead of reaching the menu behind it.
    touchable(ui.picture(o, menuSprite(right ? "side_panel_right" : "side_panel_left")));
    return o;
}

// A round picture button with its caption below.
engine::Button& iconButton(UiBuilder& ui, PopUp& popup, GameObject& parent, const std::string& name, Vec2 pos,
                           const std::string& sprite, const std::string& caption, int number) {
    GameObject& o = ui.node(name, parent, {0.5f, 1}, pos, {96, 96});
    auto& b = ui.button(o, sprite);
    // The caption is a child of the button and hangs from its bottom edge, so it moves and hides
    // with it. Its 102 units fit the 108 between neighbouring icons, leaving 6 free.
    engine::Text& text = ui.text(ui.node("Caption", o, {0.5f, 0}, {0, -36}, {102, 44}), caption, 20, kInk);
    // A long translated word is kept whole instead of being split over two lines.
    text.breakLongWords = false;
    popup.bindButton(b, number);
    return b;
}

}  // namespace

EveryDayPopUp& buildEveryDayPopUp(UiBuilder& ui, GameObject& parent) {
    GameObject& root = ui.fill("EveryDayPopUp", parent);
    auto& popup = root.addComponent<EveryDayPopUp>();
    GameObject& panel = noticePanel(ui, popup, root, "daily.title");
    ui.picture(ui.at("Gift", panel, {-130, 48}, {160, 160}), menuSprite("gift"));
    GameObject& amount = ui.at("Amount", panel, {90, 48}, {260, 80});
    ui.picture(ui.node("Coin", amount, {0, 0.5f}, {0, 0}, {72, 72}), "Sprites/UI/gold");
    // The amount is taken from MainManager's constant, so the card follows when the daily gift
    // changes.
    leftAligned(ui.text(ui.node("Gold", amount, {0, 0.5f}, {82, 0}, {170, 70}),
                        std::string("+").append(std::to_string(MainManager::kDailyGold)), 56, kInk));
    // Kept by the pop-up so that the line can be replaced after the build.
    popup.body = &ui.text(ui.at("Body", panel, {0, -62}, {560, 40}), LanguageText::get("daily.body"), 24);
    wideButton(ui, popup, panel, {0, -140}, LanguageText::get("daily.ok"), 0);
    root.setActive(false);
    return popup;
}

RewardPopUp& buildRewardPopUp(UiBuilder& ui, GameObject& parent) {
    GameObject& root = ui.fill("RewardPopUp", parent);
    auto& popup = root.addComponent<RewardPopUp>();
    GameObject& panel = noticePanel(ui, popup, root, "reward.title");
    // The panel holds two sets of content in the same place, one for a reward and one for a
    // failure. Only the first is active after the build, and the pop-up gets both so that it can
    // switch.
    GameObject& clear = ui.fill("ClearSet", panel);
    ui.picture(ui.at("Gold", clear, {-150, 30}, {170, 120}), menuSprite("pack_2"));
    GameObject& amount = ui.at("Amount", clear, {90, 40}, {300, 80});
    ui.picture(ui.node("Coin", amount, {0, 0.5f}, {0, 0}, {64, 64}), "Sprites/UI/gold");
    // Six digit pictures from left to right, enough for 999999. They start at 76, beside the coin,
    // and stand 34 apart, so the last begins at 246 and ends at 282 within the 300 wide box. Each
    // shows a zero until the pop-up sets it.
    for (int i = 0; i < 6; ++i)
        popup.rewardTotemTextImages.emplace_back(
            &ui.picture(ui.node("Digit" + std::to_string(i), amount, {0, 0.5f},
                                {76.0f + 34.0f * static_cast<float>(i), 0}, {36, 48}),
                        "Sprites/UI/Numbers/main_0"));
    popup.clearSet = &clear;
    GameObject& fail = ui.fill("FailSet", panel);
    ui.text(ui.at("Body", fail, {0, 30}, {520, 60}), LanguageText::get("reward.fail"), 30);
    fail.setActive(false);
    popup.failSet = &fail;
    wideButton(ui, popup, panel, {0, -140}, LanguageText::get("reward.ok"), 0);
    root.setActive(false);
    return popup;
}

OptionPopUp& buildOptionPopUp(UiBuilder& ui, GameObject& parent) {
    GameObject& root = sidePanelRoot(ui, parent, "OptionPopUp", true);
    auto& panel = root.addComponent<OptionPopUp>();
    ui.text(ui.node("Title", root, {0.5f, 1}, {0, -20}, {400, 56}), LanguageText::get("options.title"), 40, kInk);

    // Each switch: the "on" button (press: off) and the "off" button (press: on) share a place.
    auto toggle = [&](const char* name, float y, const std::string& icon, const std::string& key, int offNumber,
                      engine::Ref<engine::GameObject>& onButton, engine::Ref<engine::GameObject>& offButton) {
        // The two buttons lie exactly on top of each other and both are active after the build.
        // The panel needs the two references to show the one that fits the current setting.
        GameObject& row = ui.node(name, root, {0.5f, 1}, {0, y}, {420, 84});
        ui.picture(ui.node("Icon", row, {0, 0.5f}, {10, 0}, {76, 76}), menuSprite(icon));
        leftAligned(ui.text(ui.node("Label", row, {0, 0.5f}, {100, 0}, {170, 50}), LanguageText::get(key), 30, kInk));
        GameObject& on = ui.node("On", row, {1, 0.5f}, {-10, 0}, {132, 68});
        panel.bindButton(ui.button(on, menuSprite("switch_on")), offNumber);
        GameObject& off = ui.node("Off", row, {1, 0.5f}, {-10, 0}, {132, 68});
        // The "on" action is always the number after the "off" one: music uses 0 and 1, effects 2
        // and 3.
        panel.bindButton(ui.button(off, menuSprite("switch_off")), offNumber + 1);
        onButton = &on;
        offButton = &off;
    };
    toggle("Music", -84, "icon_music", "options.music", 0, panel.bgmOnButton, panel.bgmOffButton);
    toggle("Effects", -170, "icon_sound", "options.effects", 2, panel.effectOnButton, panel.effectOffButton);

    GameObject& language = ui.node("Language", root, {0.5f, 1}, {0, -258}, {420, 72});
    ui.picture(ui.node("Icon", language, {0, 0.5f}, {16, 0}, {64, 64}), menuSprite("icon_language"));
    GameObject& choose = ui.node("LanguageButton", language, {1, 0.5f}, {-10, 0}, {300, 64});
    // All buttons of this panel share one set of numbers: 0 to 3 for the switches, 4 to 10 for the
    // icons and 11 here. The second page binds to the same panel, so the numbers in AccessOptions
    // must stay clear of these.
    panel.bindButton(ui.button(choose, menuSprite("language_button")), 11);
    // Left empty here; the panel holds the text so that it can write the name of the language in
    // use.
    panel.languageName = &ui.text(ui.at("Name", choose, {-16, 2}, {240, 44}), "", 28, kInk);

    struct Entry {
        const char* name;
        const char* sprite;
        const char* key;
        int number;
    };
    // The order of the entries is their order on screen, four to a row. The last column is the
    // number sent to the panel and has nothing to do with the place, so entries can be moved
    // without touching the callbacks.
    static constexpr Entry kEntries[] = {
        {"CouponButton", "btn_coupon", "options.coupon", 6},     {"ReviewButton", "btn_review", "options.review", 7},
        {"HelpButton", "btn_help", "options.help", 8},           {"ShareButton", "btn_share", "options.share", 9},
        {"FacebookButton", "btn_social", "options.facebook", 4}, {"YoutubeButton", "btn_video", "options.youtube", 5},
        {"GdprButton", "btn_privacy", "options.privacy", 10},
    };
    // Column i % 4 gives x and the row changes after the fourth: entry 5 lands at -162 + 108 = -54
    // on the lower row, at -488. An eighth entry would come out at 162, -488, the very place of
    // the button added after the loop.
    for (int i = 0; i < 7; ++i) {
        const Entry& e = kEntries[i];
        auto& b = iconButton(ui, panel, root, e.name,
                             {-162.0f + 108.0f * static_cast<float>(i % 4), i < 4 ? -346.0f : -488.0f},
                             menuSprite(e.sprite), LanguageText::get(e.key), e.number);
        // Recognised by its number, not its position; the panel keeps this object so that it can
        // treat the privacy button apart from the others.
        if (e.number == 10) panel.gdprButton = &b.gameObject();
    }
    // The eighth place: the options every player may need, on a page of their own.
    iconButton(ui, panel, root, "AccessButton", {-162.0f + 108.0f * 3, -488.0f}, menuSprite("btn_access"),
               LanguageText::get("options.tab.access"), AccessOptions::kOpen);

    // These lines hang from the bottom edge while the rest hangs from the top, so on a taller
    // screen the space between them grows and nothing shifts out of the panel.
    ui.text(ui.node("IdLabel", root, {0.5f, 0}, {0, 78}, {400, 24}), LanguageText::get("options.id"), 20, kInk);
    panel.uuidText = &ui.text(ui.node("Uuid", root, {0.5f, 0}, {0, 56}, {400, 24}), "", 22, kInk);
    panel.versionCode = &ui.text(ui.node("Version", root, {0.5f, 0}, {0, 34}, {400, 22}), "", 18, kInk);
    // Made after the first page's own content, which it has to cover, and inside the same root, so
    // it slides and hides with the panel.
    panel.access = &buildAccessPage(ui, root, panel);
    root.setActive(false);
    return panel;
}

GameCenterPopUp& buildGameCenterPopUp(UiBuilder& ui, GameObject& parent) {
    GameObject& root = sidePanelRoot(ui, parent, "GameCenterPopUp", false);
    auto& panel = root.addComponent<GameCenterPopUp>();
    ui.text(ui.node("Title", root, {0.5f, 1}, {0, -40}, {400, 60}), LanguageText::get("games.title"), 42, kInk);
    // The two pictures share one place. In the array the signed-out one is at 0 and the signed-in
    // one at 1, an order the pop-up's indexing depends on.
    GameObject& out = ui.node("SignedOut", root, {0.5f, 1}, {0, -110}, {200, 200});
    ui.picture(out, menuSprite("games_signed_out"));
    GameObject& in = ui.node("SignedIn", root, {0.5f, 1}, {0, -110}, {200, 200});
    ui.picture(in, menuSprite("games_signed_in"));
    panel.gameCenterImage = {&out, &in};

    // Returns the object because the sign-in button must be kept by the panel; the other two
    // callers need only the binding and ignore the result.
    auto wide = [&](const char* name, float y, const std::string& key, int number) -> GameObject& {
        GameObject& o = ui.node(name, root, {0.5f, 1}, {0, y}, {300, 84});
        auto& b = ui.button(o, "Sprites/UI/btn_wide");
        ui.text(ui.at("Label", o, {0, 4}, {280, 50}), LanguageText::get(key), 30, kCream);
        panel.bindButton(b, number);
        return o;
    };
    panel.signInButton = &wide("SignInButton", -340, "games.sign_in", 0);
    GameObject& signOut = ui.node("SignOutButton", root, {0.5f, 1}, {0, -340}, {300, 84});
    signOut.setActive(false);
    panel.signOutButton = &signOut;
    wide("AchievementsButton", -450, "games.achievements", 2);
    wide("LeaderboardsButton", -560, "games.leaderboards", 3);
    root.setActive(false);
    return panel;
}

// Takes the shared exit pop-up and adds to it. The parts are looked up as "Panel" and "Ok" and
// used at once, so a rename in the shared builder has to be repeated here.
ExitPopUp& buildMenuExitPopUp(UiBuilder& ui, GameObject& parent) {
    ExitPopUp& popup = buildExitPopUp(ui, parent);
    // The menu's confirmation also offers more games, between its two answers.
    GameObject& panel = popup.transform().find("Panel")->gameObject();
    popup.bindButton(ui.button("MoreGamesButton", panel, {0, -88}, {96, 96}, menuSprite("btn_more")), 2);
    // Leaving the menu quits the game: its button shows the menu's own exit door.
    GameObject& leave = panel.transform().find("Ok")->gameObject();
    auto* button = leave.getComponent<engine::Button>();
    // The door is drawn from three places: the image for the normal state and two sprites in the
    // button's state. All three are replaced together, or the shared picture would come back on a
    // press or when the button is disabled. The disabled state reuses the normal door.
    leave.getComponent<engine::Image>()->sprite = engine::SpriteLibrary::get(menuSprite("btn_exit"));
    button->spriteState.pressed = engine::SpriteLibrary::get(menuSprite("btn_exit_pressed"));
    button->spriteState.disabled = engine::SpriteLibrary::get(menuSprite("btn_exit"));
    // Whether the pop-up starts active is left as the shared builder set it.
    return popup;
}

TutorialPopUp& buildMenuTutorialPopUp(UiBuilder& ui, GameObject& parent) {
    TutorialPopUp& popup = buildTutorialPopUp(ui, parent);
    GameObject& panel = popup.transform().find("Panel")->gameObject();
    // Browsing closes at any page: the close button sits in the corner.
    popup.closeButton->getComponent<engine::RectTransform>()->anchoredPosition = {396, 246};
    // One tab per set above the panel: the basics, then each species' skill.
    static constexpr const char* kRigs[8] = {"",      "cercopithecus", "papio",       "macaca",
                                             "lemur", "nasalis",       "hylobatidae", "gorilla"};
    // The tabs run from -322 to -322 + 92 * 7 = 322, so the row is centred over the panel, with 4
    // units between tabs 88 wide. One index serves the button, both of its sprites and its number,
    // so tab i always stands for set i.
    for (int i = 0; i < 8; ++i) {
        GameObject& tab =
            ui.at("SetButton" + std::to_string(i), panel, {-322.0f + 92.0f * static_cast<float>(i), 318}, {88, 80});
        // The first entry of kRigs is empty because the basics have no species; that tab takes the
        // banana instead. Tab 2, for example, loads "Sprites/UI/skill_papio".
        engine::Button& b = ui.button(tab, menuSprite("tutorial_tab"));
        // The basics show a banana, the others their species' skill.
        ui.picture("Icon", tab, {0, 2}, {60, 60},
                   i == 0 ? std::string("Sprites/UI/hud_banana") : std::string("Sprites/UI/skill_") + kRigs[i]);
        // Tabs send 10 to 17, so the set is the number minus 10. Numbers below 10 stay free for
        // the pop-up's other buttons.
        popup.bindButton(b, 10 + i);
        popup.profileButtons[static_cast<std::size_t>(i)] = &b;
        // The plain and the lit picture are stored for each tab, so the pop-up can mark the chosen
        // one by swapping sprites without loading them by name.
        popup.normalProfileSprites[static_cast<std::size_t>(i)] =
            engine::SpriteLibrary::get(menuSprite("tutorial_tab"));
        popup.selectProfileSprites[static_cast<std::size_t>(i)] =
            engine::SpriteLibrary::get(menuSprite("tutorial_tab_on"));
    }
    return popup;
}

}  // namespace canopy
