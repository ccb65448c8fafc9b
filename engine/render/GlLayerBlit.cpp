#include "engine/render/GlLayerBlit.h"

#include <SDL_opengl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {

struct GlLayerBlit::Functions {
    // OpenGL 1.1's own calls, which have no pointer types in the headers.
    const GLubyte*(APIENTRY* getString)(GLenum) = nullptr;
    void(APIENTRY* getIntegerv)(GLenum, GLint*) = nullptr;
    GLboolean(APIENTRY* isEnabled)(GLenum) = nullptr;
    void(APIENTRY* enable)(GLenum) = nullptr;
    void(APIENTRY* disable)(GLenum) = nullptr;
    GLenum(APIENTRY* getError)() = nullptr;
    void(APIENTRY* getTexLevelParameteriv)(GLenum, GLint, GLenum, GLint*) = nullptr;
    void(APIENTRY* texImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) = nullptr;
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;

    template <typename F>
    static bool load(F& f, const char* name) {
        f = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
        return f != nullptr;
    }
    bool loadAll() {
        return load(getString, "glGetString") && load(getIntegerv, "glGetIntegerv") && load(isEnabled, "glIsEnabled") &&
               load(enable, "glEnable") && load(disable, "glDisable") && load(getError, "glGetError") &&
               load(getTexLevelParameteriv, "glGetTexLevelParameteriv") && load(texImage2D, "glTexImage2D") &&
               load(genFramebuffers, "glGenFramebuffers") && load(deleteFramebuffers, "glDeleteFramebuffers") &&
               load(bindFramebuffer, "glBindFramebuffer") && load(framebufferTexture2D, "glFramebufferTexture2D") &&
               load(checkFramebufferStatus, "glCheckFramebufferStatus") && load(blitFramebuffer, "glBlitFramebuffer");
    }
};

namespace {

// Mesa's software rasterisers, where drawing a pixel costs the processor.
bool softwareGl(const char* renderer) {
    return renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
}

}  // namespace

GlLayerBlit::GlLayerBlit(SDL_Renderer* renderer) : renderer_(renderer) {
    const char* wanted = std::getenv("CANOPY_GL_BLIT");
    if (wanted && std::string(wanted) == "0") return;
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name || std::string(info.name) != "opengl")
        return;
    // SDL's GL renderer leaves its context current after it draws.
    SDL_RenderFlush(renderer_);
    context_ = SDL_GL_GetCurrentContext();
    if (!context_) return;
    gl_ = std::make_unique<Functions>();
    if (!gl_->loadAll()) return;
    const char* version = reinterpret_cast<const char*>(gl_->getString(GL_VERSION));
    const bool blits = (version && std::atoi(version) >= 3) || SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object");
    if (!blits || !softwareGl(reinterpret_cast<const char*>(gl_->getString(GL_RENDERER)))) return;
    while (gl_->getError() != GL_NO_ERROR) {
    }
    gl_->genFramebuffers(1, &framebuffer_);
    on_ = framebuffer_ != 0 && gl_->getError() == GL_NO_ERROR;
}

GlLayerBlit::~GlLayerBlit() {
    if (framebuffer_ && gl_ && SDL_GL_GetCurrentContext() == context_) gl_->deleteFramebuffers(1, &framebuffer_);
}

unsigned GlLayerBlit::textureName(SDL_Texture* texture) {
    // SDL binds the texture to say which GL texture it is, and forgets its own binding.
    float tw = 0, th = 0;
    GLint name = 0;
    if (SDL_GL_BindTexture(texture, &tw, &th) != 0) return 0;
    gl_->getIntegerv(GL_TEXTURE_BINDING_2D, &name);
    SDL_GL_UnbindTexture(texture);
    return static_cast<unsigned>(name);  // 0 for other than a 2D texture (a rectangle texture, say)
}

void GlLayerBlit::prepare(SDL_Texture* texture) {
    if (!on_ || !texture) return;
    SDL_RenderFlush(renderer_);
    if (SDL_GL_GetCurrentContext() != context_) return;
    while (gl_->getError() != GL_NO_ERROR) {
    }
    float tw = 0, th = 0;
    if (SDL_GL_BindTexture(texture, &tw, &th) != 0) return;
    GLint name = 0, unpack = 0, w = 0, h = 0;
    gl_->getIntegerv(GL_TEXTURE_BINDING_2D, &name);
    gl_->getIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpack);
    if (name != 0 && unpack == 0) {
        gl_->getTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        gl_->getTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    }
    // SDL asks for RGBA8, which Mesa keeps as red, green, blue, alpha in memory; the window
    // keeps blue, green, red. Unsized RGBA given as BGRA takes the window's order, eight bits
    // a channel as before, so the blit becomes a plain copy of memory.
    if (w > 0 && h > 0)
        gl_->texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    SDL_GL_UnbindTexture(texture);
    if (w > 0 && h > 0 && gl_->getError() == GL_NO_ERROR) plain_ = texture;
}

bool GlLayerBlit::copiesPlainly(SDL_Texture* texture) const { return on_ && texture && texture == plain_; }

void GlLayerBlit::forget(SDL_Texture* texture) {
    if (texture == attached_) attached_ = nullptr;
    if (texture == plain_) plain_ = nullptr;
}

bool GlLayerBlit::copyToWindow(SDL_Texture* texture, int w, int h) {
    if (!on_ || !texture || w <= 0 || h <= 0) return false;
    if (SDL_GetRenderTarget(renderer_) != nullptr) return false;
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || outW != w || outH != h) return false;
    // What SDL has queued goes first, so the blit lands on top of it.
    SDL_RenderFlush(renderer_);
    if (SDL_GL_GetCurrentContext() != context_) return false;
    while (gl_->getError() != GL_NO_ERROR) {  // not ours to answer for
    }
    GLint read = 0, draw = 0;
    gl_->getIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    gl_->getIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    if (draw != 0) return false;  // not the window

    if (attached_ != texture) {
        const unsigned name = textureName(texture);
        if (name == 0) return false;
        gl_->bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        gl_->framebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
        const bool complete = gl_->checkFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        gl_->bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
        if (!complete) {
            on_ = false;
            return false;
        }
        attached_ = texture;
    }

    const GLboolean scissor = gl_->isEnabled(GL_SCISSOR_TEST);
    if (scissor) gl_->disable(GL_SCISSOR_TEST);
    gl_->bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // A target's first row is the picture's top; the window's is its bottom.
    gl_->blitFramebuffer(0, 0, w, h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl_->bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    if (scissor) gl_->enable(GL_SCISSOR_TEST);
    if (gl_->getError() != GL_NO_ERROR) {
        on_ = false;
        Log::info("drawing: the framebuffer blit failed; the still picture is drawn as a quad from now on");
        return false;
    }
    if (!logged_) {
        // (snprintf: GCC 12 warns falsely about the string concatenation.)
        char line[200];
        std::snprintf(line, sizeof line, "drawing: still picture copied by framebuffer blit (%s)",
                      reinterpret_cast<const char*>(gl_->getString(GL_RENDERER)));
        Log::info(line);
        logged_ = true;
    }
    return true;
}

}  // namespace engine
