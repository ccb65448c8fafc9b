/*
 * Keeps the player's options in the settings store and passes them on to the interface scaler and
 * the input module. The setters store, save and apply a choice at once, while apply() brings back
 * everything stored in one go. Reduced motion and markers are also held in memory, so their
 * getters answer false until apply() or a setter has run. Keys are stored by SDL name, not by
 * number.
 */
#include "game/platform/PlayerOptions.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/SettingsStore.h"
#include "engine/ui/ScalesWithInterface.h"

namespace canopy {

using engine::KeyAction;
using engine::SettingsStore;

namespace {
constexpr KeyAction kActions[] = {KeyAction::Back, KeyAction::Pause, KeyAction::Skip, KeyAction::FullScreen};

// Snaps to the closest offered size: 112 is 12 from 100 and 13 from 125, so it gives 100, while
// 113 gives 125. Values beyond either end land on 100 or 150.
int nearestScale(int percent) {
    int best = PlayerOptions::kScales[0];
    for (int s : PlayerOptions::kScales)
        if (std::abs(s - percent) < std::abs(best - percent)) best = s;
    return best;
}
}  // namespace

const char* PlayerOptions::keyKey(KeyAction action) {
    switch (action) {
        case KeyAction::Back:
            return "CANOPY_KEY_BACK";
        case KeyAction::Pause:
            return "CANOPY_KEY_PAUSE";
        case KeyAction::Skip:
            return "CANOPY_KEY_SKIP";
        case KeyAction::FullScreen:
            return "CANOPY_KEY_FULLSCREEN";
    }
    return "";
}

int PlayerOptions::interfaceScale() { return nearestScale(SettingsStore::getInt(kScaleKey, 100)); }

void PlayerOptions::setInterfaceScale(int percent) {
    SettingsStore::setInt(kScaleKey, nearestScale(percent));
    SettingsStore::save();
    // Comes after the store is written, because interfaceScale() reads the size back from there.
    engine::ScalesWithInterface::setFactor(static_cast<float>(interfaceScale()) / 100.0f);
}

void PlayerOptions::setReducedMotion(bool on) {
    reducedMotion_ = on;
    SettingsStore::setInt(kMotionKey, on ? 1 : 0);
    SettingsStore::save();
}

void PlayerOptions::setMarkers(bool on) {
    markers_ = on;
    SettingsStore::setInt(kMarkersKey, on ? 1 : 0);
    SettingsStore::save();
}

void PlayerOptions::setKey(KeyAction action, int scancode) {
    // SDL's valid scancodes lie strictly between these two bounds; anything else leaves the
    // binding and the store as they were.
    if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES) return;
    engine::Input::setKeyBinding(action, scancode);
    saveKeys();
}

void PlayerOptions::saveKeys() {
    // Writes all the actions, not just the changed one, since giving one action a key can also
    // move another's.
    for (KeyAction a : kActions) SettingsStore::setString(keyKey(a), keyName(engine::Input::keyBinding(a)));
    SettingsStore::save();
}

std::string PlayerOptions::keyName(int scancode) {
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    // SDL answers an empty name for a scancode it has no name for.
    return name && *name ? name : "?";
}

void PlayerOptions::apply() {
    engine::ScalesWithInterface::setFactor(static_cast<float>(interfaceScale()) / 100.0f);
    reducedMotion_ = SettingsStore::getInt(kMotionKey, 0) != 0;
    markers_ = SettingsStore::getInt(kMarkersKey, 0) != 0;
    // Each action's key as kept, or its own; a key kept for two actions goes to the last.
    for (KeyAction a : kActions) engine::Input::setKeyBinding(a, engine::Input::defaultKeyBinding(a));
    for (KeyAction a : kActions) {
        const std::string name = SettingsStore::getString(keyKey(a));
        // A name SDL does not recognise, such as the "?" of a nameless key, comes back as unknown,
        // so the default bound above stays.
        const SDL_Scancode code = name.empty() ? SDL_SCANCODE_UNKNOWN : SDL_GetScancodeFromName(name.c_str());
        if (code != SDL_SCANCODE_UNKNOWN) engine::Input::setKeyBinding(a, code);
    }
}

}  // namespace canopy
