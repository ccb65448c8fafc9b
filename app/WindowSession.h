#pragma once
// The game's window and what draws and sounds through it: SDL video, the window, its
// renderer, and the engine's drawing, text-measuring and sound backends set to use them.
// Closing (the destructor) takes them down in the reverse order. Shared by the run loop and
// the benchmarks, so both measure the same set-up.
#include <memory>
#include <string>

#include "engine/core/Vec.h"

struct SDL_Window;
struct SDL_Renderer;

namespace canopy {

struct WindowOptions;

class WindowSession {
public:
    // Null with `error` set to one line when the window or its renderer cannot be made.
    static std::unique_ptr<WindowSession> open(const WindowOptions& options, std::string& error);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Screen::size follows the renderer's output (after a resize or a full-screen switch).
    void updateScreenSize() const;
    // F11 and Alt+Enter: full screen on or off. Where no window manager would answer the
    // request (X with none) the window itself covers the display and comes back, so the size
    // SDL draws for stays the window's real size.
    void toggleFullscreen();
    // The window's drawable size as the display server has it (X11), else as SDL has it.
    engine::Vec2 drawableSize() const;

private:
    WindowSession() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // The window's place and size before it covered the display by itself.
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;
    bool coversDisplay_ = false;
};

}  // namespace canopy
