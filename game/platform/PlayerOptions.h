#pragma once
// The options every player may need, kept in the settings store and applied at once: the size
// of the interface, reduced motion (no camera shake or flashes, pop-ups without a bounce),
// colour-blind-safe markers (a pattern per material on every block, a bullseye on the crates)
// and the keys of back, pause, skip and full screen. None of them changes how a stage plays:
// a replay plays the same whatever its watcher chose.
#include <array>
#include <string>

#include "engine/input/Input.h"

namespace canopy {

class PlayerOptions {
public:
    static constexpr std::array<int, 3> kScales{100, 125, 150};
    // The settings-store keys.
    static constexpr const char* kScaleKey = "CANOPY_UI_SCALE";
    static constexpr const char* kMotionKey = "CANOPY_REDUCED_MOTION";
    static constexpr const char* kMarkersKey = "CANOPY_MARKERS";
    static const char* keyKey(engine::KeyAction action);

    // Interface size in percent (100, 125 or 150).
    static int interfaceScale();
    static void setInterfaceScale(int percent);
    static bool reducedMotion() { return reducedMotion_; }
    static void setReducedMotion(bool on);
    static bool markers() { return markers_; }
    static void setMarkers(bool on);
    // The key of `action` (an SDL scancode); choosing a key another action has swaps them.
    static void setKey(engine::KeyAction action, int scancode);
    // A key as the options show it ("Escape", "P").
    static std::string keyName(int scancode);

    // Reads the store and applies what it holds (the game manager does at its start).
    static void apply();

private:
    static void saveKeys();
    static inline bool reducedMotion_ = false;
    static inline bool markers_ = false;
};

}  // namespace canopy
