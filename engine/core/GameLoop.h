#pragma once
#include <functional>

// One frame of the game over the persistent and the active scene:
//   physics steps (fixedUpdate, world step with contact dispatch, physics-step sequences),
//   start + update, frame sequences, lateUpdate, end-of-frame sequences, destruction flush,
//   pending scene load.
// Drawing is done by the platform layer after the frame.
namespace engine {

class GameLoop {
public:
    static void frame(float unscaledDt);
    static void requestQuit() { quit_ = true; }
    static bool quitRequested() { return quit_; }
    static void reset() {
        quit_ = false;
        fastForward_ = false;
    }
    // A request to close the application from outside the game (the window's close button,
    // a termination signal). The game's close handler runs its orderly quit, which ends with
    // requestQuit(); without a handler the request quits at once.
    static void requestClose();
    static void setCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }

    static void applicationFocus(bool focused);
    static void applicationPause(bool paused);

    // Asks the window to run frames as fast as it can, drawing only now and then (a replay
    // skipped to its end); headless runs always do.
    static void setFastForward(bool on) { fastForward_ = on; }
    static bool fastForward() { return fastForward_; }

private:
    static inline bool fastForward_ = false;
    static bool quit_;
    static std::function<void()> closeHandler_;
};

}  // namespace engine
