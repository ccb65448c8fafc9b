/*
 * Builds the stage screen's interface in code: one object holds the digit pictures and the
 * StageUIManager, another holds the canvas that carries the widgets. The builders hang widgets on
 * that canvas and write their addresses into the manager's fields, so the manager has to exist
 * before they run. Button presses travel back through ButtonBinding, either to the manager, to the
 * StageManager looked up at the press, or to the map tool session. Later children cover earlier
 * ones, which is why the pop-ups are added at the end.
 */
#include "game/scenes/StageHud.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScalesWithInterface.h"
#include "engine/ui/Text.h"
#include "game/manager/ImageNumberData.h"
#include "game/manager/StageManager.h"
#include "game/manager/StageUIManager.h"
#include "game/maptool/MapToolSession.h"
#include "game/platform/LetterBox.h"
#include "game/scenes/StagePopUps.h"
#include "game/scenes/UiBuilder.h"
#include "game/ui/ButtonBinding.h"
#include "game/ui/StageSceneChangeBtns.h"

namespace canopy {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

namespace {

// The position in this list is the index into nowMonkeySkilSprite, so reordering the names changes
// which picture each index gives.
constexpr const char* kSkillPictures[8] = {"baby",  "cercopithecus", "papio",       "macaca",
                                           "lemur", "nasalis",       "hylobatidae", "gorilla"};
// One order serves the whole item row: index i picks the picture, the counter, the note icon and
// the number passed to useItem.
constexpr const char* kItemPictures[3] = {"earthquake", "snowstorm", "target"};

// Grows with the player's interface size away from its corner; `size`: the control itself
// too, else only its place (a counter making room). A corner's group stops short of the stage
// number in the top centre.
void grows(GameObject& o, bool size, float reach = 0) {
    auto& g = o.addComponent<engine::ScalesWithInterface>();
    g.sizeToo = size;
    g.reach = reach;
    // The stage number's plaque is 170 wide, 85 to either side of the centre line, so the margin
    // of 90 is just over its half width.
    g.share = 0.5f;
    g.margin = 90;
}
// Worked out from the advert button's layout: its centre is at 60 + 98 * 3 = 354 and half its
// width is 44, which gives 398. Keep it in step when the row moves or gains a button.
constexpr float kLeftReach = 398;   // the guide advert button's far edge
// The panel starts 110 in from the right edge and is 270 wide: 110 + 270 = 380.
constexpr float kRightReach = 380;  // the score panel's far edge

// Top-left: the banana counter, the loaded monkey's skill and the item buttons under them.
void buildCounters(UiBuilder& b, GameObject& canvas, StageUIManager& ui) {
    GameObject& bananas = b.node("BananaCounter", canvas, {0, 1}, {16, -10}, {210, 70});
    grows(bananas, false, kLeftReach);
    b.picture(b.node("Plate", bananas, {0, 0.5f}, {0, 0}, {210, 64}), "Sprites/UI/hud_plate");
    GameObject& icon = b.node("Icon", bananas, {0, 0.5f}, {4, 2}, {62, 62});
    b.picture(icon, "Sprites/UI/hud_banana");
    ui.targetEndAnchor = icon.getComponent<RectTransform>();
    GameObject& count = b.node("Count", bananas, {0, 0.5f}, {70, 0}, {130, 60});
    // With a pitch of 26 the collected slots stand at -46 and -20, the slash at 6 and the total's
    // slots at 34 and 60, so the five read as one evenly spaced group.
    auto collected = b.digits("Got", count, 2, {-46, 0}, 26, {30, 42});
    b.picture("Slash", count, {6, 0}, {24, 42}, "Sprites/UI/Numbers/banana_slash");
    auto total = b.digits("Total", count, 2, {34, 0}, 26, {30, 42});
    // One list holds both numbers: indexes 0 and 1 are the collected count, 2 and 3 the total.
    ui.targetTextImages = {collected[0], collected[1], total[0], total[1]};
    ui.targetTextImages[3]->gameObject().setActive(true);

    GameObject& skill = b.node("Skill", canvas, {0, 1}, {232, -6}, {78, 78});
    grows(skill, false, kLeftReach);
    b.picture(skill, "Sprites/UI/hud_skill_frame");
    GameObject& skillPicture = b.at("Picture", skill, {0, 0}, {58, 58});
    ui.nowMonkeySkilImage = &b.picture(skillPicture, "Sprites/UI/skill_baby");
    // Only the picture is hidden; the frame around it stays in view while no skill is shown.
    skillPicture.setActive(false);
    for (std::size_t i = 0; i < 8; ++i)
        ui.nowMonkeySkilSprite[i] = engine::SpriteLibrary::get(std::string("Sprites/UI/skill_") + kSkillPictures[i]);

    // The centres fall at x = 60, 158 and 256. Buttons 88 wide at a step of 98 leave a gap of 10.
    for (int i = 0; i < 3; ++i) {
        GameObject& o = b.node(std::string("ItemButton") + std::to_string(i), canvas, {0, 1},
                               {60.0f + 98.0f * static_cast<float>(i), -128}, {88, 88}, {0.5f, 0.5f});
        grows(o, true, kLeftReach);
        engine::Button& button = b.button(o, std::string("Sprites/UI/item_") + kItemPictures[i]);
        ui.buttons[static_cast<std::size_t>(i)] = &button;
        // The StageManager is added to the scene after the HUD is built, so the handler looks it
        // up at each press instead of capturing it, and does nothing when there is none.
        ButtonBinding::bind(button, StageUIManager::kItemOwner, i, [i] {
            if (StageManager* stage = StageManager::getInstance()) stage->useItem(i);
        });
        GameObject& plate = b.at("Counter", o, {0, -40}, {84, 32});
        b.picture(plate, "Sprites/UI/item_plate");
        auto slots = b.digits("Digit", plate, 3, {-17, 1}, 17, {19, 26});
        GameObject& coin = b.at("Coin", plate, {-30, 1}, {24, 24});
        // The coin joins the digits' list, so index 3 is the coin and only indexes 0 to 2 are
        // digits. Code that walks the list must not treat the last entry as a number slot.
        slots.emplace_back(&b.picture(coin, "Sprites/UI/gold"));
        if (i == 0) ui.earthQuakeTextImages = slots;
        if (i == 1) ui.snowStormTextImages = slots;
        if (i == 2) ui.targetAcquisitionTextImages = slots;
        o.setActive(false);
    }
    // The item's line at its first use, on a plate under the buttons.
    GameObject& note = b.node("ItemNote", canvas, {0, 1}, {16, -196}, {600, 54}, {0, 1});
    grows(note, true, kLeftReach);
    b.picture(note, "Sprites/UI/hud_plate", {1, 1, 1, 0.94f});
    ui.itemNoteIcon = &b.picture(b.node("Icon", note, {0, 0.5f}, {8, 0}, {44, 44}), "");
    engine::Text& line = b.text(b.node("Line", note, {0, 0.5f}, {60, 1}, {526, 44}), "", 24, {1, 0.97f, 0.88f, 1});
    line.alignment = engine::TextAlign::Left;
    line.wrap = false;
    ui.itemNoteText = &line;
    ui.itemNote = &note;
    // The icons are fetched once here, so showing a note for item i only needs the sprite at index
    // i.
    for (std::size_t i = 0; i < 3; ++i)
        ui.itemNoteIcons[i] = engine::SpriteLibrary::get(std::string("Sprites/UI/item_") + kItemPictures[i]);
    note.setActive(false);

    // Takes the fourth place of the item row, at x = 354, and is the outermost control that
    // kLeftReach measures.
    GameObject& ad = b.node("GuideAdButton", canvas, {0, 1}, {60 + 98 * 3, -128}, {88, 88}, {0.5f, 0.5f});
    grows(ad, true, kLeftReach);
    engine::Button& adButton = b.button(ad, "Sprites/UI/btn_ad_guide");
    ui.admobButton = &adButton;
    // The handler holds a reference to the manager, which therefore has to live as long as this
    // button can be pressed; both belong to the scene being built.
    ButtonBinding::bind(adButton, StageUIManager::kOwner, 0, [&ui] { ui.btnCallback(0); });
    ad.setActive(false);
}

// Top centre: the stage number and, under it, the wind.
void buildStageNumberAndWind(UiBuilder& b, GameObject& canvas, StageUIManager& ui) {
    GameObject& plaque = b.node("StageNumber", canvas, {0.5f, 1}, {0, -10}, {170, 66});
    b.picture(plaque, "Sprites/UI/hud_stage_bg");
    // The pitch passed is 0, so the slots get no spacing of their own at this point.
    ui.stageTextImages = b.digits("Digit", plaque, 3, {0, -2}, 0, {36, 50});

    // No pointer to the wind's parts is stored in the manager here. Object names and nesting are
    // the handle they leave, so a rename can cut off code that searches for them.
    GameObject& main = b.fill("Main", canvas);
    GameObject& wind = b.node("WindUI", main, {0.5f, 1}, {0, -84}, {170, 56});
    b.picture(wind, "Sprites/UI/hud_wind_bg");
    GameObject& arrow = b.at("Image", wind, {-34, 0}, {74, 40});
    b.picture(arrow, "Sprites/UI/hud_wind_arrow");
    // The digit slots are the direct children of "Numbers".
    GameObject& numbers = b.at("Numbers", wind, {40, 0}, {60, 44});
    for (int i = 0; i < 2; ++i) {
        GameObject& digit =
            b.at("Digit" + std::to_string(i), numbers, {-12.0f + 24.0f * static_cast<float>(i), 0}, {26, 36});
        b.picture(digit, "");
        digit.setActive(false);
    }
    wind.setActive(false);
}

// The developers' stage switch, an arrow on either side of the stage number.
void buildStageSwitch(UiBuilder& b, GameObject& canvas) {
    GameObject& root = b.node("StageSceneChangeBtns", canvas, {0.5f, 1}, {0, -13}, {320, 60});
    auto& buttons = root.addComponent<StageSceneChangeBtns>();
    GameObject& beforeHolder = b.at("BeforeHolder", root, {-130, 0}, {60, 60});
    beforeHolder.transform().setLocalScale({-1, 1, 1});  // the next arrow, turned over
    // The mirroring sits on the holder, so the button's own scale stays free. Number 0 is the step
    // back and 1 the step forward.
    buttons.bindButton(b.button(b.fill("BeforeButton", beforeHolder), "Sprites/UI/btn_next"), 0);
    buttons.bindButton(b.button("NextButton", root, {130, 0}, {60, 60}, "Sprites/UI/btn_next"), 1);
    // The switch is built in either case, and this flag alone decides whether it starts out
    // visible.
    root.setActive(StageSceneChangeBtns::offered);
}

// Top right: the score with the star row under it, and the pause button.
void buildScore(UiBuilder& b, GameObject& canvas, StageUIManager& ui) {
    GameObject& pause = b.node("PauseButton", canvas, {1, 1}, {-12, -10}, {88, 88});
    grows(pause, true, kRightReach);
    ButtonBinding::bind(b.button(pause, "Sprites/UI/btn_pause"), StageUIManager::kPauseOwner, 0, [] {
        if (StageManager* stage = StageManager::getInstance()) stage->pauseButton();
    });
    GameObject& score = b.node("ScorePanel", canvas, {1, 1}, {-110, -12}, {270, 64});
    grows(score, false, kRightReach);
    b.picture(score, "Sprites/UI/hud_score_bg");
    // The start is set back by ten pitches so that the eleventh slot lands at x = 108 whatever the
    // pitch is; a wider pitch pushes only the left end out.
    ui.scoreTextImages = b.digits("Digit", score, 11, {108 - 10 * ui.scorePitch, 0}, ui.scorePitch, {28, 40});
    for (int i = 0; i < 3; ++i) {
        GameObject& slot = b.node(std::string("Star") + std::to_string(i), canvas, {1, 1},
                                  {-290.0f + 44.0f * static_cast<float>(i), -82}, {40, 40});
        auto s = static_cast<std::size_t>(i);
        grows(slot, false, kRightReach);
        // The empty star stays in place and the full one is a child laid over it, so earning a
        // star only means activating the child.
        ui.stars[s] = &b.picture(slot, "Sprites/UI/star_small_off");
        GameObject& full = b.fill("Full", slot);
        b.picture(full, "Sprites/UI/star_small_on");
        full.setActive(false);
        ui.fullstars[s] = &full;
    }
}

}  // namespace

void buildStageHud(engine::Scene& s) {
    GameObject& hud = s.createObject("StageUI");
    s.createObject("TargetEndPosition", &hud.transform());
    hud.addComponent<ImageNumberData>().loadDigitPictures();

    GameObject& canvasObj = s.createObject("StageCanvas");
    auto& canvas = canvasObj.addComponent<engine::Canvas>();
    auto& scaler = canvasObj.addComponent<engine::CanvasScaler>();
    // Widgets are anchored to their parent's rectangle, so the canvas object needs one before the
    // first widget is added.
    RectTransform::ensure(canvasObj);
    s.createObject("EventSystem").addComponent<engine::EventSystem>();
    // The view and the interface follow the window: the interface's reference resolution is
    // the fitted size scaled to a height of 720, which the stage's camera fitting reads.
    auto& letterBox = canvasObj.addComponent<LetterBox>();
    letterBox.canvases.emplace_back(&canvas);
    // The handler keeps a Ref and tests it before use, so that a resize does not write to a scaler
    // that is gone.
    engine::Ref<engine::CanvasScaler> scalerRef(&scaler);
    letterBox._event.add([scalerRef](Vec2 fitted) {
        // A fitted size of 1600 x 900 gives 1600 * 720 / 900 = 1280, so the reference becomes 1280
        // x 720. The height test keeps a zero height out of the division.
        if (scalerRef && fitted.y > 0) scalerRef->referenceResolution = {fitted.x * 720.0f / fitted.y, 720};
    });

    auto& ui = hud.addComponent<StageUIManager>();
    ui.canvas = &canvas;
    UiBuilder b{s};
    buildCounters(b, canvasObj, ui);
    buildStageNumberAndWind(b, canvasObj, ui);
    buildStageSwitch(b, canvasObj);
    buildScore(b, canvasObj, ui);

    GameObject& skip = b.node("SkipButton", canvasObj, {1, 0}, {-20, 20}, {104, 104});
    // No reach is given: the two constants measure the groups beside the stage number at the top,
    // and this button sits at the foot.
    grows(skip, true);
    engine::Button& skipButton = b.button(skip, "Sprites/UI/btn_skip");
    ui.skipButton = &skipButton;
    ButtonBinding::bind(skipButton, StageUIManager::kSkipOwner, 0, [&ui] { ui.clickSkipButton(); });
    skip.setActive(false);

    // The map tool's save during test play: the same save as the tool's own, which writes
    // what the run gathered when it began. Under the pause button, clear of the field's floor
    // and the waiting monkeys.
    GameObject& save = b.node("SaveButton", canvasObj, {1, 1}, {-20, -116}, {72, 72});
    grows(save, true, kRightReach);
    ButtonBinding::bind(b.button(save, "Sprites/UI/btn_save"), StageUIManager::kSaveOwner, 0,
                        [] { MapToolSession::get().save(); });
    ui.SaveButton = &save;
    save.setActive(false);

    GameObject& snow = b.fill("Snow", canvasObj);
    // Hidden twice over, by zero alpha and by being inactive, so the snow needs both an activation
    // and a raised alpha to be seen.
    ui.SnowImage = &b.picture(snow, "Sprites/UI/snow_overlay", {1, 1, 1, 0});
    snow.setActive(false);

    GameObject& notice = b.node("Notice", canvasObj, {0.5f, 0}, {0, 16}, {1100, 40});
    ui.noticeText = &b.text(notice, "", 24, {1, 1, 1, 1});

    // Added after every HUD widget so that the dimming layer and the pop-ups lie over all of them.
    GameObject& popups = b.fill("PopUps", canvasObj);
    buildStagePopUps(b, popups, ui);
}

}  // namespace canopy
