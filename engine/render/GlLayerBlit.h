#pragma once
// Puts a render-target texture onto the whole window with glBlitFramebuffer, where SDL draws
// through OpenGL on a software GL (Mesa's llvmpipe or softpipe). There the still picture of a
// frame is its largest draw. Drawn as a textured quad it costs some 2 ms a 1280x720 frame on
// one core; a prepared texture, laid out in memory as the window is, blits as a plain copy
// of memory in about 0.1 ms, with no shader. Elsewhere (a GPU, other renderers) it stays off
// and the quad is drawn.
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
    // Lays a render target just made, before anything is drawn into it, out in memory as the
    // window is, so copyToWindow() is a plain copy. It draws as before, eight bits a channel,
    // but for a rare pixel one step off in a channel: Mesa rounds some scaled or turned
    // filtered sprites blended into this layout one step apart (those drawn straight onto the
    // window round the same way).
    void prepare(SDL_Texture* texture);
    bool on() const { return on_; }
    // `texture` was prepared: its blit needs no shader, so no shader compile on its first use.
    bool copiesPlainly(SDL_Texture* texture) const;
    // `texture` is about to be destroyed.
    void forget(SDL_Texture* texture);

private:
    struct Functions;
    unsigned textureName(SDL_Texture* texture);
    SDL_Renderer* renderer_;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<Functions> gl_;
    bool on_ = false;
    unsigned framebuffer_ = 0;
    SDL_Texture* attached_ = nullptr;
    SDL_Texture* plain_ = nullptr;
    bool logged_ = false;
};

}  // namespace engine
