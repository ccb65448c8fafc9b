#pragma once
// Puts a render-target texture onto the whole window with glBlitFramebuffer, where SDL draws
// through OpenGL on a software GL (Mesa's llvmpipe or softpipe). There the still picture of a
// frame is its largest draw, and the blit writes the same pixels as a textured quad for about
// a fifth less work: 1.55 against 1.9 ms a 1280x720 frame on one core. Elsewhere (a GPU, other
// renderers) it stays off and the quad is drawn.
//
// It works beside SDL's renderer in SDL's own GL context: SDL's queued drawing is flushed
// first, and every piece of GL state it touches is put back as it was.
#include <SDL.h>

#include <memory>

namespace engine {

class GlLayerBlit {
public:
    // Off when the renderer is not SDL's OpenGL one on a software GL, when the GL lacks
    // framebuffer blits, or when the CANOPY_GL_BLIT environment variable is "0".
    explicit GlLayerBlit(SDL_Renderer* renderer);
    ~GlLayerBlit();
    GlLayerBlit(const GlLayerBlit&) = delete;
    GlLayerBlit& operator=(const GlLayerBlit&) = delete;

    // Copies `texture` (a render target of w x h, the window's drawable size) onto the window,
    // pixel for pixel. False when it could not, having drawn nothing: draw the quad instead.
    // A GL error turns the blit off for good.
    bool copyToWindow(SDL_Texture* texture, int w, int h);
    // `texture` is about to be destroyed.
    void forget(SDL_Texture* texture);

private:
    struct Functions;
    SDL_Renderer* renderer_;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<Functions> gl_;
    bool on_ = false;
    unsigned framebuffer_ = 0;
    SDL_Texture* attached_ = nullptr;
    bool logged_ = false;
};

}  // namespace engine
