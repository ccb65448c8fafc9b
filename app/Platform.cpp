#include "app/Platform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/CloseSignals.h"
#include "app/FrameStatsOverlay.h"
#include "app/WindowSession.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/FrameStats.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/WindowLayer.h"

#ifdef __EMSCRIPTEN__
#include "web/FrameLoop.h"
#endif

namespace canopy {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
// A slow draw lets the game catch up by this many frames at most; beyond that it slows down.
constexpr int kMaxCatchUpFrames = 4;
// Skipping ahead runs frames for this long between two pictures.
constexpr double kFastForwardMs = 30;
constexpr int kMaxFastForwardFrames = 600;

// The drawable size the game asked for, when the window is not full screen (the window's
// points may be fewer than its pixels on a dense display).
void resizeTo(const WindowSession& session, int w, int h) {
    if (engine::Screen::fullScreen() || (engine::Screen::width() == w && engine::Screen::height() == h)) return;
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(session.renderer(), &pw, &ph);
    SDL_GetWindowSize(session.window(), &ww, &wh);
    const float kx = pw > 0 ? static_cast<float>(ww) / static_cast<float>(pw) : 1.0f;
    const float ky = ph > 0 ? static_cast<float>(wh) / static_cast<float>(ph) : 1.0f;
    SDL_SetWindowSize(session.window(), static_cast<int>(static_cast<float>(w) * kx + 0.5f),
                      static_cast<int>(static_cast<float>(h) * ky + 0.5f));
    session.updateScreenSize();
    engine::RenderSystem::backend().windowExposed();
}

// `frequency` is in counter ticks per second: at 10,000,000 a difference of 50,000 ticks is 5 ms.
// The subtraction is done on the integers, before the conversion, so a large counter value loses
// no precision.
double millisecondsSince(Uint64 start, double frequency) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 / frequency;
}

// Window events the platform handles itself. `toGame` is false in a scripted replay: focus
// and pause changes then stay away from the game, like the window's own input.
void handleWindowEvent(const SDL_Event& ev, WindowSession& session, FrameStatsOverlay& overlay, bool toGame) {
    switch (ev.type) {
        case SDL_QUIT:
            engine::GameLoop::requestClose();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (toGame) engine::GameLoop::applicationPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (toGame) engine::GameLoop::applicationPause(false);
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (toGame) engine::GameLoop::applicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (toGame) engine::GameLoop::applicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (toGame) engine::GameLoop::applicationPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (toGame) engine::GameLoop::applicationPause(false);
                    engine::RenderSystem::backend().windowExposed();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    session.updateScreenSize();
                    engine::RenderSystem::backend().windowExposed();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                    engine::RenderSystem::backend().windowExposed();
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
            engine::RenderSystem::backend().targetsLost();
            break;
        case SDL_KEYDOWN:
            if (!ev.key.repeat && ev.key.keysym.sym == SDLK_F3) overlay.toggle();
#ifndef __EMSCRIPTEN__
            // (In the browser full screen is the page's: web/page/page.js.)
            if (!ev.key.repeat &&
                engine::Input::asks(engine::KeyAction::FullScreen, ev.key.keysym.scancode, ev.key.keysym.mod)) {
                session.toggleFullscreen();
                engine::RenderSystem::backend().windowExposed();
            }
#endif
            break;
        default:
            break;
    }
}

}  // namespace

int runHeadless(const HeadlessOptions& options) {
    engine::Screen::setSize(options.width, options.height);
    engine::RenderSystem::setBackend(std::make_unique<engine::NullRenderBackend>());
    engine::AudioSystem::setBackend(std::make_unique<engine::NullAudioBackend>());
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    CloseSignals::install();
    // With frames at -1 the first test always holds, and only a quit or the hook ends the loop;
    // with 0 no frame runs.
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (CloseSignals::take()) engine::GameLoop::requestClose();
        if (engine::GameLoop::quitRequested()) break;
        Uint64 start = SDL_GetPerformanceCounter();
        engine::Input::beginFrame();
        // Called between beginFrame and the game's frame, so input the hook feeds in is there for
        // this same frame. When it ends the run, this frame is neither played nor counted.
        if (options.onFrame && !options.onFrame()) break;
        // Nothing is shown headless, so the frame is not collected for drawing at all.
        engine::GameLoop::frame(kHeadlessFrame);
        if (options.stats) options.stats->add(millisecondsSince(start, frequency));
    }
    engine::AudioSystem::setBackend(nullptr);
    return 0;
}

int runWindowed(const WindowOptions& options) {
    // Termination signals go through the game's orderly quit, not SDL's own quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    CloseSignals::install();
    std::string error;
    std::unique_ptr<WindowSession> session = WindowSession::open(options, error);
    if (!session) {
        std::fprintf(stderr, "canopysling: %s\n", error.c_str());
        return 1;
    }
    struct LayerSession {
        engine::WindowLayer* layer;
        ~LayerSession() {
            if (layer) layer->close();
        }
    } layer{options.layer};
    if (layer.layer) layer.layer->open(session->window(), session->renderer());
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 startTicks = SDL_GetPerformanceCounter();
    Uint64 last = startTicks;
    double targetFrame = options.targetFps > 0 ? 1.0 / options.targetFps : 0.0;
    const bool windowPlays = !options.fixedStep;
    FrameStatsOverlay overlay;
    engine::FrameStats ownStats;
    engine::FrameStats& stats = options.stats ? *options.stats : ownStats;
    bool screenKeptOn = false;
    int status = 0;
    auto elapsedSince = [&](Uint64 frameStart) {
        return options.fixedStep ? engine::Time::realtime() : static_cast<double>(frameStart - startTicks) / frequency;
    };
    // Reads back before presenting: after a present the back buffer is undefined.
    auto takeScreenshot = [&] {
        bool saved = engine::RenderSystem::backend().saveScreenshot(options.screenshot);
        if (!saved) std::fprintf(stderr, "canopysling: cannot write the screenshot %s\n", options.screenshot.c_str());
        return saved;
    };
    // The game advances in frames of 1/60 s whatever the display does, so a play is the same
    // frame for frame wherever it runs (its replay is exact); the window runs as many frames
    // as real time asks for, a few at most, and draws once.
    double behind = 0;  // real seconds the game frames lag behind (negative: ahead)
    long frame = 0;
    // One frame of the loop; false once the run is over (`status` tells how it ended).
    auto step = [&]() -> bool {
        if (options.maxFrames >= 0 && frame >= options.maxFrames) return false;
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        // What the game asked of the display.
        if (engine::Screen::targetFrameRate() > 0) targetFrame = 1.0 / engine::Screen::targetFrameRate();
        if (engine::Screen::neverSleep() && !screenKeptOn) {
            SDL_DisableScreenSaver();
            screenKeptOn = true;
        }
        engine::Input::beginFrame();
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            bool input = ev.type == SDL_FINGERDOWN || ev.type == SDL_FINGERMOTION || ev.type == SDL_FINGERUP ||
                         ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_MOUSEBUTTONUP || ev.type == SDL_MOUSEMOTION ||
                         ev.type == SDL_MOUSEWHEEL || ev.type == SDL_KEYDOWN || ev.type == SDL_WINDOWEVENT;
            // A scripted replay takes no window input, neither for the game nor for a layer over
            // it; a replay watched in the game keeps it for the watcher (Input mutes it).
            const bool toGame = windowPlays && !engine::Input::windowInputMuted();
            bool taken = toGame && layer.layer && layer.layer->handleEvent(ev);
            if ((windowPlays || !input) && !taken) engine::Input::handleEvent(ev);
            handleWindowEvent(ev, *session, overlay, toGame);
        }
        if (CloseSignals::take()) engine::GameLoop::requestClose();
        if (engine::GameLoop::quitRequested()) return false;
        // The run ended before the screenshot was due: its last frame is the picture the
        // caller is waiting for, so draw it once more and keep that.
        auto endRun = [&] {
            if (options.screenshot.empty()) return false;
            std::fprintf(
                stderr,
                "canopysling: the run ended at %.2f s, before --after %.2f; the screenshot shows its last frame\n",
                elapsedSince(frameStart), options.screenshotAfter);
            if (layer.layer && layer.layer->drawsThisFrame()) engine::RenderSystem::backend().windowExposed();
            engine::RenderSystem::renderFrame(overlay.items(stats));
            if (layer.layer) layer.layer->draw();
            status = takeScreenshot() ? 0 : 1;
            return false;
        };
        if (options.onFrame && !options.onFrame()) return endRun();
        if (layer.layer) layer.layer->beforeFrame();
        if (layer.layer && layer.layer->drawsThisFrame()) engine::RenderSystem::backend().windowExposed();

        int steps = 1;
        if (!options.fixedStep) {
            // The first frame has no previous one; it counts as a regular frame.
            behind += frame == 0 ? kHeadlessFrame : static_cast<double>(frameStart - last) / frequency;
            steps = std::clamp(static_cast<int>(behind / kHeadlessFrame), 1, kMaxCatchUpFrames);
            behind = std::clamp(behind - steps * kHeadlessFrame, -static_cast<double>(kHeadlessFrame),
                                static_cast<double>(kHeadlessFrame));
        }
        last = frameStart;
        for (int i = 0; i < steps || engine::GameLoop::fastForward(); ++i) {
            if (i > 0) {
                // Skipping ahead: a few tens of milliseconds of frames, then a picture.
                if (engine::GameLoop::fastForward() && i >= steps &&
                    (millisecondsSince(frameStart, frequency) > kFastForwardMs || i >= kMaxFastForwardFrames))
                    break;
                engine::Input::beginFrame();
                if (options.onFrame && !options.onFrame()) return endRun();
            }
            engine::GameLoop::frame(kHeadlessFrame);
            if (engine::GameLoop::quitRequested()) break;
        }
        if (int w = 0, h = 0; engine::Screen::takeSizeRequest(w, h)) resizeTo(*session, w, h);
        engine::RenderSystem::renderFrame(overlay.items(stats));
        if (layer.layer) layer.layer->draw();

        if (!options.screenshot.empty() && elapsedSince(frameStart) >= options.screenshotAfter) {
            status = takeScreenshot() ? 0 : 1;
            return false;
        }
        engine::RenderSystem::backend().present();
        stats.add(millisecondsSince(frameStart, frequency));

#ifndef __EMSCRIPTEN__
        // Keep to the target rate; a replay goes as fast as frames can be drawn. (A page's
        // frames are paced by the browser.)
        if (targetFrame > 0 && !options.fixedStep && !engine::GameLoop::fastForward()) {
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
            if (spent < targetFrame) SDL_Delay(static_cast<Uint32>((targetFrame - spent) * 1000.0));
        }
#endif
        ++frame;
        return true;
    };
#ifdef __EMSCRIPTEN__
    // The browser calls the frame once per animation frame; this function never returns.
    web::FrameLoop::run(step, [&] {
        if (options.onEnd) options.onEnd(status);
    });
#else
    while (step()) {
    }
#endif
    return status;
}

}  // namespace canopy
