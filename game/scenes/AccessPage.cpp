/*
 * Builds the second page of the options panel and hands AccessOptions the objects it works with
 * later: size marks, switch pictures, key names, the replay field and the message line. Buttons
 * are bound to the OptionPopUp passed in, under numbers taken from AccessOptions, so both pages of
 * the panel report to the same pop-up. Rows are laid out from the top at fixed heights, and the
 * finished page is left hidden.
 */
#include "game/scenes/AccessPage.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/platform/LanguageText.h"
#include "game/platform/PlayerOptions.h"
#include "game/replay/ShareText.h"
#include "game/scenes/MenuLook.h"
#include "game/scenes/UiBuilder.h"
#include "game/ui/main/AccessOptions.h"
#include "game/ui/main/OptionPopUp.h"

namespace canopy {

using engine::GameObject;
using engine::Vec2;

namespace {

std::string menuSprite(const std::string& name) { return "Sprites/Menu/" + name; }

constexpr engine::Color kChosen{1.0f, 0.84f, 0.2f, 1};

// A row's caption at the left of the panel's content.
engine::Text& caption(UiBuilder& ui, GameObject& row, const std::string& key, float width) {
    // Returns the text itself so that a row can still adjust it, as the key rows do with their
    // font size.
    auto& t = leftAligned(ui.text(ui.node("Label", row, {0, 0.5f}, {12, 0}, {width, 44}), LanguageText::get(key), 28));
    return t;
}

// A small wooden button with a word on it.
engine::Button& wordButton(UiBuilder& ui, OptionPopUp& panel, GameObject& parent, const std::string& name, Vec2 anchor,
                           Vec2 pos, Vec2 size, const std::string& word, int number, engine::Text** label = nullptr) {
    GameObject& o = ui.node(name, parent, anchor, pos, size);
    auto& b = ui.button(o, "Sprites/UI/btn_wide");
    // The word's box is kept inside the button's wooden edge: a 124 by 48 button leaves 100 by 30
    // for the text.
    auto& t = ui.text(ui.at("Label", o, {0, 3}, {size.x - 24, size.y - 18}), word, 24, kCream);
    // Only callers that change the word later ask for the label; the others leave the pointer
    // null.
    if (label) *label = &t;
    panel.bindButton(b, number);
    return b;
}

}  // namespace

AccessOptions& buildAccessPage(UiBuilder& ui, GameObject& root, OptionPopUp& panel) {
    GameObject& page = ui.fill("AccessPage", root);
    auto& access = page.addComponent<AccessOptions>();
    access.page = &page;
    // Its own ground over the first page, taking the touches that land on it.
    touchable(ui.picture(page, menuSprite("side_panel_plain")));
    ui.text(ui.node("Title", page, {0.5f, 1}, {20, -20}, {330, 56}), LanguageText::get("options.tab.access"), 36, kInk);
    panel.bindButton(ui.button(ui.node("BackButton", page, {0.5f, 1}, {-190, -18}, {64, 64}), menuSprite("btn_back")),
                     AccessOptions::kBack);

    // Rows hang from the middle of the page's top edge, so y is negative and grows downwards. A
    // row that changes height needs the y of those below it moved by hand.
    auto row = [&](const char* name, float y, float height = 64) -> GameObject& {
        return ui.node(name, page, {0.5f, 1}, {0, y}, {420, height});
    };

    // Interface size: three choices under the caption, the one in use marked beneath.
    GameObject& scale = row("Scale", -86, 94);
    caption(ui, ui.node("Caption", scale, {0, 1}, {0, 0}, {420, 34}), "options.scale", 396);
    // The index i ties three things together: the percentage in kScales, the mark in scaleMarks
    // and the button number kScale + i. They must stay in the same order, or a press would mark
    // the wrong size.
    for (int i = 0; i < 3; ++i) {
        const int percent = PlayerOptions::kScales[static_cast<std::size_t>(i)];
        // Gives -140, 0 and 140, so the middle choice is centred in the row.
        const float x = -140.0f + 140.0f * static_cast<float>(i);
        GameObject& mark = ui.node("Chosen" + std::to_string(percent), scale, {0.5f, 1}, {x, -84}, {96, 7});
        access.scaleMarks[static_cast<std::size_t>(i)] = &ui.picture(mark, "", kChosen);
        // With the pivot moved to the top edge, the button reaches from -36 down to -84 in the
        // row, which is the height where its mark is placed.
        wordButton(ui, panel, scale, "Scale" + std::to_string(percent), {0.5f, 1}, {x, -36}, {124, 48},
                   std::to_string(percent) + " %", AccessOptions::kScale + i)
            .gameObject()
            .getComponent<engine::RectTransform>()
            ->pivot = {0.5f, 1};
    }

    // Two switches: the "on" picture (press: off) and the "off" one (press: on) share a place.
    auto toggle = [&](const char* name, float y, const std::string& key, int offNumber,
                      engine::Ref<GameObject>& onButton, engine::Ref<GameObject>& offButton) {
        // Each switch takes two neighbouring numbers: offNumber turns the option off and offNumber
        // + 1 turns it on. The constants in AccessOptions have to leave room for the second one.
        // Both pictures are still active after this, so AccessOptions gets a reference to each to
        // tell them apart.
        GameObject& r = row(name, y, 64);
        caption(ui, r, key, 262);
        GameObject& on = ui.node("On", r, {1, 0.5f}, {-6, 0}, {116, 60});
        panel.bindButton(ui.button(on, menuSprite("switch_on")), offNumber);
        GameObject& off = ui.node("Off", r, {1, 0.5f}, {-6, 0}, {116, 60});
        panel.bindButton(ui.button(off, menuSprite("switch_off")), offNumber + 1);
        onButton = &on;
        offButton = &off;
    };
    toggle("Motion", -186, "options.motion", AccessOptions::kMotionOff, access.motionOn, access.motionOff);
    toggle("Markers", -254, "options.markers", AccessOptions::kMarkersOff, access.markersOn, access.markersOff);

    // Keys: what each action is, and the key it answers (press it to choose another).
    static constexpr const char* kActionKeys[] = {"options.key.back", "options.key.pause", "options.key.skip",
                                                  "options.key.fullscreen"};
    // Here a picks the caption, the slot in keyNames and the number kKey + a, so the captions must
    // follow the order of the actions. The rows lie 46 apart, from -326 down to -464.
    for (int a = 0; a < 4; ++a) {
        GameObject& r = row(("Key" + std::to_string(a)).c_str(), -326.0f - 46.0f * static_cast<float>(a), 44);
        caption(ui, r, kActionKeys[a], 206).fontSize = 24;
        // The button starts without a word; its label is stored in keyNames so that the current
        // key can be written there.
        engine::Text* name = nullptr;
        // The pivot on the right edge keeps the button 6 units inside the row's right side
        // whatever its width.
        wordButton(ui, panel, r, "KeyButton", {1, 0.5f}, {-6, 0}, {190, 44}, "", AccessOptions::kKey + a, &name)
            .gameObject()
            .getComponent<engine::RectTransform>()
            ->pivot = {1, 0.5f};
        access.keyNames[static_cast<std::size_t>(a)] = name;
    }

    // A friend's replay: paste its code, then watch.
    GameObject& replay = row("Replay", -518, 90);
    caption(ui, ui.node("Caption", replay, {0, 1}, {0, 0}, {420, 36}), "options.replay", 396);
    GameObject& box = ui.node("CodeField", replay, {0, 0}, {8, 26}, {286, 48}, {0, 0.5f});
    // The field takes the press that selects it; its white face lets it through.
    touchable(ui.picture(box, "", kInk));
    ui.picture(ui.at("Inner", box, {0, 0}, {278, 40}), "", {1, 1, 1, 1});
    auto& field = box.addComponent<engine::InputField>();
    // Comes to 262144 + 4096 = 266240 characters. The extra room lets a code of the greatest
    // length be pasted with its prefix and some words around it without losing its end.
    field.characterLimit = static_cast<int>(ShareText::kMaxCodeChars) + 4096;
    field.shownTail = 22;
    auto& shown = leftAligned(ui.text(ui.at("Text", box, {0, 0}, {266, 40}), "", 22, kInk));
    // A code has no spaces and can be very long, so it is held to one line in the 40-unit box.
    shown.wrap = false;
    field.textComponent = &shown;
    auto& hint = leftAligned(ui.text(ui.at("Placeholder", box, {0, 0}, {266, 40}),
                                     LanguageText::get("options.replay.hint"), 20, {0.45f, 0.38f, 0.3f, 1}));
    hint.wrap = false;  // one line, smaller if it must be
    field.placeholder = &hint;
    // The handler stays with the field, so it holds a Ref and tests it before use instead of
    // relying on the panel reference.
    engine::Ref<OptionPopUp> owner(&panel);
    // Submitting the field presses the same number as the watch button, so both ways run the same
    // code.
    field.onSubmit.add([owner](const std::string&) {
        if (owner) owner->press(AccessOptions::kWatch);
    });
    access.replayField = &field;
    wordButton(ui, panel, replay, "WatchButton", {1, 0}, {-6, 26}, {116, 50}, LanguageText::get("options.replay.watch"),
               AccessOptions::kWatch)
        .gameObject()
        .getComponent<engine::RectTransform>()
        ->pivot = {1, 0.5f};
    // Why a pasted code was refused.
    access.message =
        &ui.text(ui.node("Message", page, {0.5f, 1}, {0, -614}, {430, 60}), "", 22, {0.6f, 0.12f, 0.08f, 1});

    // Hidden only once all is built; the caller keeps the returned component to reach the page.
    page.setActive(false);
    return access;
}

}  // namespace canopy
