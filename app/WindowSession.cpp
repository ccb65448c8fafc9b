#include "app/WindowSession.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

#include "app/Platform.h"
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
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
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
    engine::Screen::setFullScreenFlag(options.fullscreen);
    s->updateScreenSize();
    auto drawing = std::make_unique<engine::SdlRenderBackend>(s->renderer_);
    drawing->setCacheFolder(engine::DataPaths::dataDir() / "Cache");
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

}  // namespace canopy
