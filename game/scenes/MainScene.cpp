/*
 * Builds the main menu's object tree in code and registers the builder under the name "MainScene".
 * buildMainScene creates the camera, the event system and the digit pictures first, then two
 * canvases: one for the menu and one above it for the pop-ups. The helpers hang objects under
 * those canvases and store pointers to them in the MainManager on the menu canvas, which is the
 * state they share. Presses come back through callbacks that carry a button number to
 * MainManager::btnCallback. Siblings are created from back to front, so the order of the calls is
 * also the drawing order.
 */
#include "game/scenes/MainScene.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScalesWithInterface.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "game/manager/ImageNumberData.h"
#include "game/platform/LanguageText.h"
#include "game/platform/LetterBox.h"
#include "game/profile/PlayerInfo.h"
#include "game/scenes/MainPopUps.h"
#include "game/scenes/MenuLook.h"
#include "game/scenes/ShopBuilder.h"
#include "game/scenes/StagePopUps.h"
#include "game/scenes/UiBuilder.h"
#include "game/ui/ButtonBinding.h"
#include "game/ui/DimmingLayer.h"
#include "game/ui/ExitPopUp.h"
#include "game/ui/ItemFailPopUp.h"
#include "game/ui/TutorialPopUp.h"
#include "game/ui/main/Bob.h"
#include "game/ui/main/EveryDayPopUp.h"
#include "game/ui/main/GameCenterPopUp.h"
#include "game/ui/main/MainManager.h"
#include "game/ui/main/MainStageBtn.h"
#include "game/ui/main/OptionPopUp.h"
#include "game/ui/main/RewardPopUp.h"
#include "game/ui/main/ShopPopUp.h"

namespace canopy {

using engine::GameObject;
using engine::RectTransform;
using engine::Scene;
using engine::SpriteLibrary;
using engine::Vec2;

namespace {

// Three pages of nine give 27 stage buttons. The count is also copied into
// menu.pageStageButtonCount, so the menu's arithmetic and the built buttons stay in step. Pages
// and background tiles share kPageWidth, which keeps page p exactly over tile p.
constexpr int kButtonsPerPage = 9;
constexpr float kPageWidth = 1280;

std::string menuSprite(const std::string& name) { return "Sprites/Menu/" + name; }

// Where slot j of a page sits: evenly along the page, riding the road's two waves, so the
// road of one tile meets the next at the seam.
Vec2 slotPosition(int j) {
    // The half step centres each slot in its share of the page. Slot 0 gives x = 142.2 * 0.5 =
    // 71.1 and y = -20 + 62 * sin(0.698), about 19.9; slot 4 gives x = 640, where the sine is zero
    // and y = -20. At x = 0 and x = 1280 the sine is zero as well, which is what makes the seams
    // meet.
    const float x = kPageWidth / kButtonsPerPage * (static_cast<float>(j) + 0.5f);
    return {x, -20.0f + 62.0f * std::sin(4.0f * 3.14159265f * x / kPageWidth)};
}

// Grows with the player's interface size away from its corner (see the stage HUD); the corner
// groups at the top stop short of the gold counter in the middle, the mode row short of the
// tutorial button.
void grows(GameObject& o, bool size, float reach, float share, float margin) {
    auto& g = o.addComponent<engine::ScalesWithInterface>();
    g.sizeToo = size;
    g.reach = reach;
    g.share = share;
    g.margin = margin;
}

// Makes a button whose press reaches MainManager::btnCallback with `number`. The callback holds a
// Ref and tests it before the call, so a press that comes after the menu is gone does nothing. The
// number selects the action, so it must match a case the manager handles; position and name play
// no part in that.
engine::Button& menuButton(UiBuilder& ui, MainManager& menu, GameObject& parent, const std::string& name, Vec2 anchor,
                           Vec2 pos, Vec2 size, const std::string& sprite, int number) {
    GameObject& o = ui.node(name, parent, anchor, pos, size);
    auto& b = ui.button(o, sprite);
    engine::Ref<MainManager> owner(menu);
    ButtonBinding::bind(b, MainManager::kOwner, number, [owner, number] {
        if (owner) owner->btnCallback(number);
    });
    return b;
}

// Builds one stop on the road and fills in the MainStageBtn that drives it. The "soon" label and
// the watch badge start hidden, and their pointers are handed over so that the component can show
// them. The press of the stage button itself is not bound here; the badge's press is.
void buildStageButton(UiBuilder& ui, GameObject& page, int slot) {
    GameObject& o = ui.node("StageButton" + std::to_string(slot), page, {0, 0.5f}, slotPosition(slot), {124, 132});
    // Centred on its place on the road.
    o.getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    auto& btn = o.addComponent<MainStageBtn>();
    // The Button component is added directly instead of through ui.button, so the picture has to
    // be made touchable by hand for presses to land on it.
    btn.image = &touchable(ui.picture(o, menuSprite("stage_normal_0")));
    btn.button = &o.addComponent<engine::Button>();
    // The pictures lie in one flat array, five to a group: index g * 5 + k, where k from 0 to 3
    // picks the numbered picture and 4 the lock. Group 2 with k = 4 is index 14,
    // "stage_strong_lock". Strong comes before wind here, while the mode buttons along the bottom
    // run Wind, then Strong, so the two orders can't be swapped for each other.
    static constexpr const char* kGroups[] = {"normal", "hard", "strong", "wind"};
    for (int g = 0; g < 4; ++g)
        for (int k = 0; k < 5; ++k)
            btn.star[static_cast<std::size_t>(g * 5 + k)] = SpriteLibrary::get(menuSprite(
                std::string("stage_") + kGroups[g] + "_" + (k < 4 ? std::to_string(k) : std::string("lock"))));
    GameObject& number = ui.at("Number", o, {0, 16}, {100, 40});
    number.transform().setLocalScale({1.3f, 1.3f, 1});
    // All three digits start on the same spot in the middle of "Number", whose scale of 1.3 draws
    // each 22x30 picture at about 29x39.
    for (int i = 0; i < 3; ++i)
        btn.stageNumbers[static_cast<std::size_t>(i)] =
            &ui.picture(ui.at("Digit" + std::to_string(i), number, {0, 0}, {22, 30}), "Sprites/UI/Numbers/main_0");
    GameObject& soon = ui.at("Soon", o, {0, -40}, {132, 34});
    ui.picture(soon, menuSprite("soon_badge"));
    ui.text(ui.fill("Label", soon), LanguageText::get("menu.coming_soon"), 16, kCream);
    soon.setActive(false);
    btn.comingSoon = &soon;
    GameObject& watch = ui.at("Watch", o, {56, 40}, {52, 52});
    engine::Ref<MainStageBtn> owner(&btn);
    // Every slot binds its badge with the same owner name and number 0; what tells the slots apart
    // is the Ref captured here, which leads to this slot's own component.
    ButtonBinding::bind(ui.button(watch, "Sprites/UI/btn_watch"), MainStageBtn::kWatchOwner, 0, [owner] {
        if (owner) owner->watchBest();
    });
    watch.setActive(false);
    btn.watchBadge = &watch;
}

// Builds the sideways-scrolling map: the scroll view, its content, the background tiles, the pages
// of stage buttons and the challenge arrow. Tiles are created before pages so that the buttons lie
// over the road and get their presses first, while a drag that starts between buttons falls on a
// tile.
void buildMap(UiBuilder& ui, MainManager& menu, GameObject& canvas) {
    GameObject& view = ui.fill("StageScrollView", canvas);
    auto& scroll = view.addComponent<engine::ScrollRect>();
    scroll.horizontal = true;
    scroll.vertical = false;
    GameObject& content = ui.node("Content", view, {0, 0.5f}, {0, -80}, {kPageWidth, 560});
    scroll.content = content.getComponent<RectTransform>();
    menu.content = scroll.content;
    menu.scrollRect = &scroll;
    engine::Ref<MainManager> owner(menu);
    scroll.onValueChanged.add([owner](Vec2 p) {
        if (owner) owner->changeScroll(p);
    });

    // Four tiles stand behind three pages, so the ground runs one page width past the last page:
    // tile 3 starts at x = 3840, where page 2 ends. "Roads" is a child of its tile and moves with
    // it.
    for (int t = 0; t < 4; ++t) {
        GameObject& tile = ui.node("Background" + std::to_string(t), content, {0, 0.5f},
                                   {kPageWidth * static_cast<float>(t), menu.backgroundPositionY}, {kPageWidth, 760});
        // The tiles catch the drags that scroll the map.
        touchable(ui.picture(tile, menuSprite("tile_normal")));
        GameObject& roads = ui.fill("Roads", tile);
        ui.picture(ui.fill("Road", roads), menuSprite("road_normal"));
        menu.backgrounds1[static_cast<std::size_t>(t)] = tile.getComponent<RectTransform>();
    }
    for (int p = 0; p < 3; ++p) {
        GameObject& page = ui.node("Page" + std::to_string(p), content, {0, 0.5f},
                                   {kPageWidth * static_cast<float>(p), 0}, {kPageWidth, 560});
        for (int j = 0; j < kButtonsPerPage; ++j) buildStageButton(ui, page, j);
        menu.scrollPages[static_cast<std::size_t>(p)] = page.getComponent<RectTransform>();
    }
    menu.pageStageButtonCount = kButtonsPerPage;

    GameObject& arrow = ui.at("ChallengeArrow", content, {0, 60}, {64, 72});
    // Bob sits on the inner picture, while the menu is given the outer rect. The arrow can then be
    // placed over a stage without touching the transform of the object that bobs.
    ui.picture(ui.at("Picture", arrow, {0, 0}, {64, 72}), menuSprite("arrow")).gameObject().addComponent<Bob>();
    arrow.setActive(false);
    menu.arrowTransform = arrow.getComponent<RectTransform>();
}

// Birds cross the sky behind the hills; in Hard and Strong mode gliders take their place, in
// Wind mode leaves blow past instead.
void buildFlyers(UiBuilder& ui, MainManager& menu, GameObject& canvas) {
    GameObject& layer = ui.fill("FlyLayer", canvas);
    for (int i = 0; i < 3; ++i) {
        GameObject& flyer = ui.at("Flyer" + std::to_string(i), layer, {0, 0}, {96, 60});
        auto& rig = flyer.addComponent<engine::SkeletonGraphic>();
        rig.setSkeletonData("Skeletons/menu_bird");
        rig.setAnimation(0, "fly", true);
        GameObject& glider = ui.at("Glider", flyer, {0, 0}, {112, 70});
        ui.picture(glider, menuSprite("glider_bat"));
        glider.addComponent<Bob>().height = 8;
        // The menu receives just the outer rect of a flyer. Moving it carries both the bird rig
        // and the glider child along.
        MainManager::FlyObject fly;
        fly._rectTr = flyer.getComponent<RectTransform>();
        menu.flyObjects.push_back(fly);
    }
    menu.strongFlySprite = SpriteLibrary::get(menuSprite("glider_hornbill"));
    GameObject& wind = ui.fill("WindFlyObject", layer);
    auto& leaves = wind.addComponent<engine::SkeletonGraphic>();
    leaves.setSkeletonData("Skeletons/menu_wind");
    leaves.setAnimation(0, "blow", true);
    wind.setActive(false);
    menu.windFlyObject = &wind;
}

// Builds the gold and star totals as rows of single digit pictures, stored from left to right.
// Nine gold digits end at 58 + 20 * 8 + 24 = 242 of the 250 units, and four star digits at 60 + 22
// * 3 + 24 = 150 of 160, so another digit needs a wider counter.
void buildCounters(UiBuilder& ui, MainManager& menu, GameObject& canvas) {
    // Both counters fit between the corner buttons of a 4:3 window too.
    GameObject& gold = ui.node("GoldCounter", canvas, {0.5f, 1}, {-35, -20}, {250, 70});
    ui.picture(gold, menuSprite("counter_gold"));
    ui.picture(ui.node("Coin", gold, {0, 0.5f}, {4, 0}, {58, 58}), "Sprites/UI/gold");
    for (int i = 0; i < 9; ++i) {
        GameObject& d =
            ui.node("Digit" + std::to_string(i), gold, {0, 0.5f}, {58.0f + 20.0f * static_cast<float>(i), 0}, {24, 33});
        menu.goldTotemTextImages.emplace_back(&ui.picture(d, "Sprites/UI/Numbers/score_0"));
    }
    // The pitch repeats the step of 20 used to place the digits above; change both together.
    menu.goldPitch = 20;
    menu.goldGap = 8;
    // The counter is shifted 35 units left to make room for this button, which ends 70 units past
    // its right edge. Together they span -160 to 160 and so stay centred in the window.
    menuButton(ui, menu, gold, "AddGoldButton", {1, 0.5f}, {70, 0}, {64, 64}, menuSprite("btn_plus"), 1);

    // The star total sits under the games-services button, where the stars are reported.
    GameObject& stars = ui.node("StarCounter", canvas, {0, 1}, {18, -120}, {160, 70});
    grows(stars, false, 210, 0.5f, 170);
    ui.picture(stars, menuSprite("counter_star"));
    ui.picture(ui.node("Star", stars, {0, 0.5f}, {6, 0}, {54, 54}), "Sprites/UI/star_on");
    for (int i = 0; i < 4; ++i) {
        GameObject& d = ui.node("Digit" + std::to_string(i), stars, {0, 0.5f},
                                {60.0f + 22.0f * static_cast<float>(i), 0}, {24, 33});
        menu.allStarTextImages.emplace_back(&ui.picture(d, "Sprites/UI/Numbers/score_0"));
    }
}

// Places mode button `index` in the bottom row: 170 wide at a step of 178, so the four start at
// 16, 194, 372 and 550. `mode` keeps its capital in sprite and object names, as in
// "mode_Hard_off", but the text key is lowered to "menu.mode.hard".
engine::Button& modeButton(UiBuilder& ui, MainManager& menu, GameObject& canvas, int index, const char* mode,
                           int number) {
    auto& b = menuButton(ui, menu, canvas, std::string(mode) + "ModeButton", {0, 0}, {16.0f + 178.0f * index, 14},
                         {170, 86}, menuSprite(std::string("mode_") + mode + "_off"), number);
    // The reach is the right edge of the fourth button, 720, whichever button is being built. With
    // the same limits for all four, they grow alike and the row keeps its spacing.
    grows(b.gameObject(), true, 16 + 178 * 3 + 170, 1, 170);
    b.gameObject().name = std::string(mode) + "ModeButton";
    std::string key = "menu.mode." + std::string(mode);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold.
    for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The label takes the face right of the mode icon (or the lock), which ends 58 units in:
    // a long name shrinks to that room rather than running under the icon.
    engine::Text& label =
        ui.text(ui.node("Label", b.gameObject(), {0.5f, 0.5f}, {25, 3}, {102, 44}), LanguageText::get(key), 24, kCream);
    label.breakLongWords = false;
    // Child 1: the badge of a mode not played yet.
    GameObject& badge = ui.node("NewBadge", b.gameObject(), {1, 1}, {6, 6}, {44, 44});
    ui.picture(badge, menuSprite("badge_new"));
    badge.setActive(false);
    return b;
}

void buildButtons(UiBuilder& ui, MainManager& menu, GameObject& canvas) {
    // One set of limits serves the buttons in both top corners. The reach of 210 is the far edge
    // of the second button, 118 + 92, and both sides mirror each other. Returning the button lets
    // a caller wrap the creation and still keep its address.
    auto corner = [&](engine::Button& b) -> engine::Button& {
        grows(b.gameObject(), true, 210, 0.5f, 200);
        return b;
    };
#ifdef __EMSCRIPTEN__
    // A page is left by closing it: no quit button, and the games service takes its corner.
    const float gamesX = 16;
#else
    corner(menuButton(ui, menu, canvas, "ExitButton", {0, 1}, {16, -16}, {92, 92}, menuSprite("btn_exit"), 0));
    const float gamesX = 118;
#endif
    menu.gameCenterButton = &corner(
        menuButton(ui, menu, canvas, "GameCenterButton", {0, 1}, {gamesX, -16}, {92, 92}, menuSprite("btn_games"), 3));
    menu.gameCenter_AOS = SpriteLibrary::get(menuSprite("btn_games"));
    corner(menuButton(ui, menu, canvas, "OptionButton", {1, 1}, {-16, -16}, {92, 92}, menuSprite("btn_options"), 2));
    // Number 1 is also used by AddGoldButton, so both presses take the same path through
    // btnCallback.
    corner(menuButton(ui, menu, canvas, "ShopButton", {1, 1}, {-118, -16}, {92, 92}, menuSprite("btn_shop"), 1));
    menu.admobButton = &corner(
        menuButton(ui, menu, canvas, "AdmobButton", {1, 1}, {-16, -118}, {176, 64}, menuSprite("btn_advert"), 8));
    grows(menuButton(ui, menu, canvas, "TutorialButton", {1, 0}, {-16, 14}, {92, 92}, menuSprite("btn_tutorial"), 9)
              .gameObject(),
          true, 0, 1, 0);

    // The second number is the callback number and does not follow the position in the row: Normal
    // comes first but sends 13, while Hard, Wind and Strong send 10 to 12.
    menu.normalModeButton = &modeButton(ui, menu, canvas, 0, "Normal", 13);
    menu.hardModeButton = &modeButton(ui, menu, canvas, 1, "Hard", 10);
    menu.windModeButton = &modeButton(ui, menu, canvas, 2, "Wind", 11);
    menu.strongModeButton = &modeButton(ui, menu, canvas, 3, "Strong", 12);
    menu.normalOnSprite = SpriteLibrary::get(menuSprite("mode_Normal_on"));
    menu.hardOnSprite = SpriteLibrary::get(menuSprite("mode_Hard_on"));
    menu.windOnSprite = SpriteLibrary::get(menuSprite("mode_Wind_on"));
    menu.strOnSprite = SpriteLibrary::get(menuSprite("mode_Strong_on"));
    // The names say "Unlock", but these three fields hold the pictures of a locked mode.
    menu.hardUnlockSprite = SpriteLibrary::get(menuSprite("mode_Hard_locked"));
    menu.windUnlockSprite = SpriteLibrary::get(menuSprite("mode_Wind_locked"));
    menu.strUnlockSprite = SpriteLibrary::get(menuSprite("mode_Strong_locked"));
    menu.hardBgSprite = SpriteLibrary::get(menuSprite("tile_hard"));
    menu.windBgSprite = SpriteLibrary::get(menuSprite("tile_wind"));
    menu.strongBgSprite = SpriteLibrary::get(menuSprite("tile_strong"));
    menu.hardRoadSprite = SpriteLibrary::get(menuSprite("road_hard"));
    menu.windRoadSprite = SpriteLibrary::get(menuSprite("road_wind"));
    menu.strongRoadSprite = SpriteLibrary::get(menuSprite("road_strong"));
    menu.hardFrontSprite = SpriteLibrary::get(menuSprite("front_hard"));

    // The notice starts at 194, the left edge of the second button, and at height 104 clears the
    // row, whose top is 14 + 86 = 100.
    GameObject& locked = ui.node("ModeLockedNotice", canvas, {0, 0}, {194, 104}, {518, 34});
    grows(locked, false, 16 + 178 * 3 + 170, 1, 170);
    ui.picture(locked, "", {0, 0, 0, 0.45f});
    ui.text(ui.fill("Text", locked), LanguageText::get("menu.mode_locked"), 22, kCream);
    locked.setActive(false);
    menu.modeLockedNotice = &locked;

    GameObject& maptool = ui.node("MapToolButton", canvas, {1, 0}, {-120, 14}, {92, 92});
    menu.maptoolButton = &maptool;
}

}  // namespace

void buildMainScene(Scene& s) {
    GameObject& cam = s.createObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().setLocalPosition({0, 0, -10});
    auto& camera = cam.addComponent<engine::Camera>();
    camera.orthographicSize = 5.25f;
    camera.backgroundColor = {0.55f, 0.8f, 0.95f, 1};
    // Pointer routing runs before the menu reads the selection in the same frame.
    s.createObject("EventSystem").addComponent<engine::EventSystem>();
    s.createObject("ImageNumberData").addComponent<ImageNumberData>().loadDigitPictures();
    UiBuilder ui{s};

    GameObject& canvas = s.createObject("MainCanvas");
    auto& mainCanvas = canvas.addComponent<engine::Canvas>();
    auto& scaler = canvas.addComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1280, 720};
    RectTransform::ensure(canvas);
    auto& menu = canvas.addComponent<MainManager>();
    menu.canvasScaler = &scaler;

    // From here on the order is the stacking order: sky, flyers, map, foreground, counters,
    // buttons. The foreground picture lies over the map but is not made touchable, so drags still
    // reach the tiles below it.
    ui.picture(ui.fill("Sky", canvas), menuSprite("sky"));
    buildFlyers(ui, menu, canvas);
    buildMap(ui, menu, canvas);
    GameObject& front = ui.fill("FrontBackground", canvas);
    menu.frontBgImage = &ui.picture(front, menuSprite("front_normal"));
    buildCounters(ui, menu, canvas);
    buildButtons(ui, menu, canvas);
    // Without a profile object no notice is created at all; with one, its load problem is read
    // once, while the scene is built.
    if (PlayerInfo* profile = PlayerInfo::existing())
        ui.text(ui.node("Notice", canvas, {0.5f, 0}, {0, 112}, {1100, 36}), profile->loadProblem(), 22, kCream);

    // The pop-ups draw on a second canvas above the menu, over its dimming layer.
    GameObject& popups = s.createObject("PopupCanvas");
    auto& popupCanvas = popups.addComponent<engine::Canvas>();
    popupCanvas.sortingOrder = 10;
    auto& sub = popups.addComponent<engine::CanvasScaler>();
    sub.referenceResolution = scaler.referenceResolution;
    RectTransform::ensure(popups);
    menu.subCanvas = &sub;
    // The menu fits the window like a stage: a height of 720 and a width between 4:3 and 21:9
    // (the map and the menu's layout follow the reference resolution).
    auto& letterBox = canvas.addComponent<LetterBox>();
    letterBox.canvases = {&mainCanvas, &popupCanvas};
    // Converts the fitted window to a reference height of 720 and keeps its shape: 1024x768
    // becomes 960x720, 1920x1080 becomes 1280x720. The test on y prevents a division by zero, and
    // the Ref covers an event that arrives after the scaler is gone.
    engine::Ref<engine::CanvasScaler> scalerRef(&scaler);
    letterBox._event.add([scalerRef](Vec2 fitted) {
        if (scalerRef && fitted.y > 0) scalerRef->referenceResolution = {fitted.x * 720.0f / fitted.y, 720};
    });
    // The dimming layer is created before the pop-ups so that it lies behind them. It fills the
    // canvas and takes touches, which keeps presses beside an open pop-up from reaching the menu.
    // It starts hidden, as otherwise it would block the menu from the first frame.
    GameObject& blind = ui.fill("Blind", popups);
    touchable(ui.picture(blind, "", {0, 0, 0, 0.7f}));
    menu.Blind = &blind.addComponent<DimmingLayer>();
    blind.setActive(false);

    menu.shopPopUp = &buildShopPopUp(ui, popups);
    menu.everyDayPopUp = &buildEveryDayPopUp(ui, popups);
    menu.optionPopUps[0] = &buildOptionPopUp(ui, popups);
    menu.gameCenterPopUp = &buildGameCenterPopUp(ui, popups);
    menu.rewardPopUp = &buildRewardPopUp(ui, popups);
    menu.exitPopUp = &buildMenuExitPopUp(ui, popups);
    menu.tutorialPopUp = &buildMenuTutorialPopUp(ui, popups);
    // Last: the notice covers the shop that asked for the gold.
    menu.itemFailPopUp = &buildItemFailPopUp(ui, popups);
}

void registerMainScene() { engine::SceneManager::registerScene("MainScene", buildMainScene); }

}  // namespace canopy
