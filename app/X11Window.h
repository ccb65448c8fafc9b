#pragma once
// What the X server itself says about the game's window where SDL's own idea can be wrong:
// with no window manager nobody answers a full-screen request, yet SDL takes the display's
// size as granted and the picture lands on a window that kept its size. Off X11 (Wayland,
// Windows, the browser) every question has no answer.
#include <optional>

#include "engine/core/Vec.h"

struct SDL_Window;

namespace canopy {

class X11Window {
public:
    // Whether a window manager that honours full-screen requests (one that announces itself
    // the freedesktop way) runs on the window's display.
    static std::optional<bool> windowManagerRuns(SDL_Window* window);
    // The window's size in pixels as the X server has it.
    static std::optional<engine::Vec2> size(SDL_Window* window);
};

}  // namespace canopy
