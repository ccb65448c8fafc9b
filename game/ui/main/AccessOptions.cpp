/*
 * Turns the page's button numbers into PlayerOptions changes and redraws the page from what
 * PlayerOptions then holds, so the page keeps no copy of the settings. Choosing a key takes two
 * steps that share choosing_: press() stores the waiting action, and a later update() binds the
 * next key to it. A pasted replay passes through decoding, checking and watching, and the first
 * step that fails picks the message.
 */
#include "game/ui/main/AccessOptions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/manager/GameManager.h"
#include "game/platform/LanguageText.h"
#include "game/platform/PlayerOptions.h"
#include "game/replay/ReplaySession.h"
#include "game/replay/ShareText.h"
#include "game/stage/StageFile.h"

namespace canopy {

using engine::KeyAction;

namespace {

void setShown(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

}  // namespace

bool AccessOptions::isOpen() const { return page && page->activeSelf(); }

void AccessOptions::close() {
    // Drops a waiting key choice, or update() would still bind the next key pressed after the page
    // is gone.
    choosing_ = -1;
    setShown(page, false);
}

void AccessOptions::refresh() {
    const int scale = PlayerOptions::interfaceScale();
    // The marks are faded by alpha, not switched off; a scale outside kScales leaves them all
    // clear.
    for (std::size_t i = 0; i < scaleMarks.size(); ++i)
        if (scaleMarks[i]) scaleMarks[i]->color.a = PlayerOptions::kScales[i] == scale ? 1.0f : 0.0f;
    setShown(motionOn, PlayerOptions::reducedMotion());
    setShown(motionOff, !PlayerOptions::reducedMotion());
    setShown(markersOn, PlayerOptions::markers());
    setShown(markersOff, !PlayerOptions::markers());
    // An action's enum value is also its index in keyNames and its value in choosing_.
    for (int a = 0; a < engine::kKeyActionCount; ++a)
        if (auto& t = keyNames[static_cast<std::size_t>(a)])
            t->text = a == choosing_ ? LanguageText::get("options.key.press")
                                     : PlayerOptions::keyName(engine::Input::keyBinding(static_cast<KeyAction>(a)));
}

bool AccessOptions::press(int number) {
    if (number == kOpen) {
        setShown(page, true);
        // A refusal from an earlier visit must not greet the player again.
        if (message) message->text.clear();
        refresh();
    } else if (number == kBack) {
        close();
    } else if (number >= kScale && number < kScale + 3) {
        PlayerOptions::setInterfaceScale(PlayerOptions::kScales[static_cast<std::size_t>(number - kScale)]);
    } else if (number == kMotionOff || number == kMotionOn) {
        PlayerOptions::setReducedMotion(number == kMotionOn);
    } else if (number == kMarkersOff || number == kMarkersOn) {
        PlayerOptions::setMarkers(number == kMarkersOn);
    } else if (number >= kKey && number < kKey + engine::kKeyActionCount) {
        // Button 28 chooses action 1; pressing the same button again gives up the choice.
        choosing_ = choosing_ == number - kKey ? -1 : number - kKey;
    } else if (number == kWatch) {
        watchPasted();
    } else {
        return false;
    }
    refresh();
    return true;
}

void AccessOptions::update() {
    if (choosing_ < 0) return;
    // The next key pressed is the action's; Escape, the back key, only gives up.
    const int key = engine::Input::firstKeyDown();
    if (key < 0) return;
    // The back key is bound only when Back itself is being chosen; for another action it ends the
    // wait and changes nothing.
    if (!engine::Input::keyActionDown(KeyAction::Back) || choosing_ == static_cast<int>(KeyAction::Back))
        PlayerOptions::setKey(static_cast<KeyAction>(choosing_), key);
    choosing_ = -1;
    refresh();
}

void AccessOptions::watchPasted() {
    if (!replayField) return;
    std::string problem;
    auto replay = ShareText::decode(replayField->text, problem);
    std::string shown;
    if (!replay) {
        shown = LanguageText::get("replay.bad_code");
    } else if (!ReplaySession::check(*replay, problem)) {
        // A replay that fails the check for a stage that exists is reported as made for another
        // layout, otherwise as a missing stage.
        GameManager* gm = GameManager::getInstance();
        shown = LanguageText::format(gm && gm->isExistStage(replay->stage) ? "replay.other_layout" : "replay.no_stage",
                                     {std::to_string(replay->stage)});
    } else if (ReplaySession::watch(*replay, problem)) {
        // Success clears the field and returns early, past the log entry and the message for
        // refusals.
        replayField->setText("");
        return;
    } else {
        shown = LanguageText::get("replay.cannot");
    }
    engine::Log::info("a pasted replay was refused: " + problem);
    if (message) message->text = shown;
}

}  // namespace canopy
