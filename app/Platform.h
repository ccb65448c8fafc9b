#pragma once
// The run loops: a real window (SDL2 video, SDL_Renderer drawing, SDL2_mixer sound; see
// WindowSession) or a headless run (Null drawing and sound, fixed 1/60 s frames, as fast as
// the CPU allows; no picture, text or sound library is loaded).
// Both expect the first scene to be loaded already (SceneManager::loadNow) and return the
// process exit status.
//
// Each frame: Input::beginFrame, the frame hook, window events (to Input, focus/pause to the
// game loop, quit requests), GameLoop::frame, then collect and draw. Game frames are always
// 1/60 s, in the window too: it runs as many of them as real time asks for (one at 60 Hz, a
// few at most after a slow draw) and draws once, so a play is the same frame for frame
// wherever it runs and its recorded input replays it exactly. Each extra frame begins its
// own input frame and runs the hook again.
//
// A scripted replay in the window (WindowOptions::fixedStep) advances the game by the same
// 1/60 s per frame as a headless run and draws frames as fast as it can, so it plays out
// exactly as it does headless; the window's own pointer, key and focus events are kept
// from the game meanwhile (the script is the only player).
//
// Frame statistics count the work of a frame: from the start of its event polling to the end
// of its present, without the wait that keeps to the target rate. F3 shows them in the window.
#include <functional>
#include <string>

namespace engine {
class FrameStats;
class WindowLayer;
}  // namespace engine

namespace canopy {

// Called once per frame before the game loop runs it; returning false ends the run with
// status 0. Scripted input and stop conditions hook in here.
using FrameHook = std::function<bool()>;

struct WindowOptions {
    std::string title = "Canopy Sling";
    int width = 1280, height = 720;  // window size in screen points
    bool fullscreen = false;         // F11 and Alt+Enter toggle it while running
    // Frames are paced to this by the loop itself, not by waiting for the display in the
    // present, so the frame statistics see the work without the wait.
    int targetFps = 60;
    std::string screenshot;               // when set: write a PNG after screenshotAfter s and exit
    double screenshotAfter = 2;           // seconds of real time
    long maxFrames = -1;                  // stop after this many frames (-1: no limit)
    bool fixedStep = false;               // scripted replay: fixed frame step, no pacing, no window input
    engine::FrameStats* stats = nullptr;  // receives each frame's work time when set
    FrameHook onFrame;
    engine::WindowLayer* layer = nullptr;  // drawn over the game (the map tool's panels)
    // In the browser runWindowed never returns (the page steps the frames): this gets the
    // status once the run is over.
    std::function<void(int status)> onEnd;
};

struct HeadlessOptions {
    int width = 1280, height = 720;       // the view's size in pixels (its aspect and pixel size)
    long frames = -1;                     // stop after this many frames (-1: until the game requests quit)
    engine::FrameStats* stats = nullptr;  // receives each frame's work time when set
    FrameHook onFrame;
};

// Opens the window and runs until quit. A window that cannot be opened prints one line to
// stderr and returns 1. With a screenshot in a fixed-step run, its time is the game's
// unscaled clock, so the same frame is captured every time.
int runWindowed(const WindowOptions& options);
int runHeadless(const HeadlessOptions& options);

}  // namespace canopy
