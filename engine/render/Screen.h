#pragma once
// The window's drawable size in pixels (headless runs keep the default 1280x720), and what the
// game asks of the display: a frame rate to pace the window to, and whether the screen may
// dim or sleep while the game runs.
#include <functional>

#include "engine/core/Vec.h"

namespace engine {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void setSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }
    // The drawable size as the display server has it, asked of the window each time (runs
    // report it beside the size the game lays out for); unset without a window.
    static void setDrawableProbe(std::function<Vec2()> probe) { drawableProbe_ = std::move(probe); }
    static const std::function<Vec2()>& drawableProbe() { return drawableProbe_; }
    static bool fullScreen() { return fullScreen_; }
    static void setFullScreenFlag(bool f) { fullScreen_ = f; }

    // Frames per second the window loop paces to; 0 or less leaves the loop's own rate.
    static int targetFrameRate() { return targetFrameRate_; }
    static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static bool neverSleep() { return neverSleep_; }
    static void setNeverSleep(bool on) { neverSleep_ = on; }

    // The game asks for a drawable size (a replay, to be seen as it was played); the window
    // takes it when it is not full screen. Headless runs have no window to ask.
    static void requestSize(int w, int h) {
        requestedWidth_ = w;
        requestedHeight_ = h;
    }
    static bool takeSizeRequest(int& w, int& h) {
        if (requestedWidth_ <= 0 || requestedHeight_ <= 0) return false;
        w = requestedWidth_;
        h = requestedHeight_;
        requestedWidth_ = requestedHeight_ = 0;
        return true;
    }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline bool fullScreen_ = false;
    static inline std::function<Vec2()> drawableProbe_;
    static inline int targetFrameRate_ = 0;
    static inline bool neverSleep_ = false;
    static inline int requestedWidth_ = 0;
    static inline int requestedHeight_ = 0;
};

}  // namespace engine
