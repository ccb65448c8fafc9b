#pragma once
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
    static void reset() { quit_ = false; }
    static void applicationFocus(bool focused);
    static void applicationPause(bool paused);

private:
    static bool quit_;
};

}  // namespace engine
