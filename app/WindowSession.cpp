#include "app/WindowSession.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

#include "app/Platform.h"
#include "app/X11Window.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/DeviceOnFirstSound.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/core/DataPaths.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/Text.h"

namespace canopy {

std::unique_ptr<WindowSession> WindowSession::open(const WindowOptions& options, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<WindowSession> s(new WindowSession());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    s->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(options.width, 64), std::max(options.height, 64), flags);
    if (!s->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    s->renderer_ = SDL_CreateRenderer(s->window_, -1, SDL_RENDERER_ACCELERATED);
    // Virtual displays (Xvfb in CI) may have no usable GPU driver; software drawing still works.
    if (!s->renderer_) s->renderer_ = SDL_CreateRenderer(s->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!s->renderer_) {
        error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    // Opened as a window and then switched, the same way F11 does it.
    engine::Screen::setFullScreenFlag(false);
    if (options.fullscreen) s->toggleFullscreen();
    s->updateScreenSize();
    engine::Screen::setDrawableProbe([session = s.get()] { return session->drawableSize(); });
    auto drawing = std::make_unique<engine::SdlRenderBackend>(s->renderer_);
#ifdef __EMSCRIPTEN__
    // A page's data folder is copied to IndexedDB after every save; the pictures' cache stays
    // out of it (in memory), so that copy is a few small files and done at once.
    drawing->setCacheFolder("/cache");
#else
    drawing->setCacheFolder(engine::DataPaths::dataDir() / "Cache");
#endif
    engine::RenderSystem::setBackend(std::move(drawing));
    // Interface layout measures with the font that will draw the text.
    engine::Text::setMeasureHook([](const std::string& text, float pixelSize) {
        return engine::RenderSystem::backend().measureText(text, pixelSize).x;
    });
    // Opened when something first plays.
    engine::AudioSystem::setBackend(std::make_unique<engine::DeviceOnFirstSound>(
        []() -> std::unique_ptr<engine::AudioBackend> { return engine::SdlMixerAudioBackend::open(); }));
    return s;
}

WindowSession::~WindowSession() {
    // Backends hold textures and chunks of this session; drop them first. SDL's audio close
    // lets two buffers play out (some 46 ms, even with every sound stopped), so the sound
    // backend closes on its own thread while drawing and the window close. Nothing else
    // starts or stops an SDL subsystem until it is done.
    std::thread audioClosing([audio = engine::AudioSystem::releaseBackend()]() mutable { audio.reset(); });
    engine::Text::setMeasureHook(nullptr);
    engine::Screen::setDrawableProbe(nullptr);
    engine::RenderSystem::setBackend(nullptr);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    audioClosing.join();
    SDL_Quit();
}

void WindowSession::updateScreenSize() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) engine::Screen::setSize(w, h);
}

void WindowSession::toggleFullscreen() {
    const bool full = engine::Screen::fullScreen();
    if (coversDisplay_ || (!full && X11Window::windowManagerRuns(window_) == false)) {
        // SDL would take the display's size as granted while the window keeps its own.
        if (!full) {
            SDL_Rect display;
            if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0) return;
            SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
            SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
        } else {
            SDL_SetWindowBordered(window_, SDL_TRUE);
            SDL_SetWindowSize(window_, windowedW_, windowedH_);
            SDL_SetWindowPosition(window_, windowedX_, windowedY_);
        }
        coversDisplay_ = !full;
        engine::Screen::setFullScreenFlag(!full);
    } else if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
        engine::Screen::setFullScreenFlag(!full);
    }
    updateScreenSize();
}

engine::Vec2 WindowSession::drawableSize() const {
    if (auto x = X11Window::size(window_)) return *x;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace canopy
