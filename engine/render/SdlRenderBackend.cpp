#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/PictureInfo.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

constexpr float kMaxTexture = 4096;
constexpr std::uintmax_t kMaxPictureBytes = 4u << 20;
constexpr long kTextKeepFrames = 120;

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color sdlColor(Color c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }

struct FloatVertex {
    Vec2 p;
    Color c;
    Vec2 uv;
};

FloatVertex mix(const FloatVertex& a, const FloatVertex& b, float t) {
    return {a.p + (b.p - a.p) * t,
            {a.c.r + (b.c.r - a.c.r) * t, a.c.g + (b.c.g - a.c.g) * t, a.c.b + (b.c.b - a.c.b) * t,
             a.c.a + (b.c.a - a.c.a) * t},
            a.uv + (b.uv - a.uv) * t};
}

// Keeps the part of a convex polygon where uv[axis] * sign >= bound * sign.
std::vector<FloatVertex> clip(const std::vector<FloatVertex>& in, int axis, float bound, float sign) {
    std::vector<FloatVertex> out;
    auto value = [&](const FloatVertex& v) { return ((axis == 0 ? v.uv.x : v.uv.y) - bound) * sign; };
    for (std::size_t i = 0; i < in.size(); ++i) {
        const FloatVertex& a = in[i];
        const FloatVertex& b = in[(i + 1) % in.size()];
        float va = value(a), vb = value(b);
        if (va >= 0) out.push_back(a);
        if ((va >= 0) != (vb >= 0)) out.push_back(mix(a, b, va / (va - vb)));
    }
    return out;
}

// SDL_Renderer has no wrapping texture mode, so a repeating texture is drawn by cutting each
// triangle at whole tiles and shifting every piece back into the [0,1] square.
void splitIntoTiles(const FloatVertex tri[3], std::vector<FloatVertex>& out) {
    float u0 = std::min({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x}),
          u1 = std::max({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x});
    float v0 = std::min({tri[0].uv.y, tri[1].uv.y, tri[2].uv.y}),
          v1 = std::max({tri[0].uv.y, tri[1].uv.y, tri[2].uv.y});
    int ku0 = static_cast<int>(std::floor(u0)), ku1 = static_cast<int>(std::ceil(u1));
    int kv0 = static_cast<int>(std::floor(v0)), kv1 = static_cast<int>(std::ceil(v1));
    if (ku1 == ku0) ku1 = ku0 + 1;
    if (kv1 == kv0) kv1 = kv0 + 1;
    // A degenerate line can span absurd ranges; beyond this the tiles are sub-pixel anyway.
    if (ku1 - ku0 > 512 || kv1 - kv0 > 512) return;
    std::vector<FloatVertex> base(tri, tri + 3);
    for (int ku = ku0; ku < ku1; ++ku) {
        auto col = clip(clip(base, 0, static_cast<float>(ku), 1), 0, static_cast<float>(ku + 1), -1);
        if (col.size() < 3) continue;
        for (int kv = kv0; kv < kv1; ++kv) {
            auto cell = clip(clip(col, 1, static_cast<float>(kv), 1), 1, static_cast<float>(kv + 1), -1);
            if (cell.size() < 3) continue;
            for (FloatVertex& v : cell) v.uv -= Vec2{static_cast<float>(ku), static_cast<float>(kv)};
            for (std::size_t i = 1; i + 1 < cell.size(); ++i) {
                out.push_back(cell[0]);
                out.push_back(cell[i]);
                out.push_back(cell[i + 1]);
            }
        }
    }
}

// SDL_RenderGeometry refuses a whole call when any texture coordinate leaves [0,1] (even
// by a rounding error from tile cutting), so coordinates are clamped on the way out; items
// that do not repeat show their edge texels there.
SDL_Vertex toSdl(const FloatVertex& v) {
    return {{v.p.x, v.p.y}, sdlColor(v.c), {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)}};
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer)
    : renderer_(renderer), fontPath_("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf") {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ttfReady_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ttfReady_) Log::error(std::string("text drawing unavailable: ") + TTF_GetError());
}

SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [id, p] : pictures_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
}

bool SdlRenderBackend::wantsLargerRaster(Vec2 have, Vec2 need) {
    constexpr float kClearlyLarger = 1.25f;
    return need.x > have.x * kClearlyLarger || need.y > have.y * kClearlyLarger;
}

Vec2 SdlRenderBackend::texelsNeeded(const std::vector<Vec2>& p, const std::vector<Vec2>& uv,
                                    const std::vector<int>& indices) {
    Vec2 need{0, 0};
    std::size_t count = indices.empty() ? p.size() : indices.size();
    // A few triangles tell the scale of sprites, strips and particles alike.
    count = std::min<std::size_t>(count, 3 * 64);
    for (std::size_t t = 0; t + 2 < count; t += 3) {
        std::size_t i0 = indices.empty() ? t : static_cast<std::size_t>(indices[t]);
        std::size_t i1 = indices.empty() ? t + 1 : static_cast<std::size_t>(indices[t + 1]);
        std::size_t i2 = indices.empty() ? t + 2 : static_cast<std::size_t>(indices[t + 2]);
        if (i0 >= p.size() || i1 >= p.size() || i2 >= p.size()) continue;
        Vec2 dp1 = p[i1] - p[i0], dp2 = p[i2] - p[i0];
        Vec2 duv1 = uv[i1] - uv[i0], duv2 = uv[i2] - uv[i0];
        float det = duv1.x * duv2.y - duv2.x * duv1.y;
        if (std::fabs(det) < 1e-9f) continue;
        Vec2 ju = (dp1 * duv2.y - dp2 * duv1.y) / det;  // pixels per unit of u
        Vec2 jv = (dp2 * duv1.x - dp1 * duv2.x) / det;  // pixels per unit of v
        need.x = std::max(need.x, ju.length());
        need.y = std::max(need.y, jv.length());
    }
    return need;
}

SDL_Texture* SdlRenderBackend::pictureFor(TextureId id, Vec2 need) {
    const std::string& name = SpriteLibrary::nameOf(id);
    if (name.empty()) return nullptr;
    Picture& pic = pictures_[id];
    if (pic.name != name) {  // new id, or the library was cleared and ids were reused
        if (pic.texture) SDL_DestroyTexture(pic.texture);
        pic = Picture{};
        pic.name = name;
        auto path = Resources::picturePath(name);
        if (!path) {
            pic.failed = true;
        } else {
            // Pictures are small: refuse anything larger, or not a file, before decoding it, and
            // a PNG whose header asks for more pixels than a texture may hold.
            std::string error;
            auto bytes = BoundedFile::read(*path, kMaxPictureBytes, error);
            auto natural = bytes && path->extension() == ".png" ? PictureInfo::naturalSize(*path) : std::nullopt;
            if (!bytes) {
                Log::error(error);
                pic.failed = true;
            } else if (path->extension() == ".svg") {
                pic.svgText = std::move(*bytes);
                pic.vector = true;
            } else if (!natural || natural->x > kMaxTexture || natural->y > kMaxTexture) {
                Log::error(path->string() + ": not a PNG of at most " + std::to_string(int(kMaxTexture)) +
                           " pixels a side");
                pic.failed = true;
            } else {
                SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
                SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
                if (!s) {
                    Log::error(path->string() + ": " + IMG_GetError());
                    pic.failed = true;
                } else {
                    pic.texture = SDL_CreateTextureFromSurface(renderer_, s);
                    pic.size = {static_cast<float>(s->w), static_cast<float>(s->h)};
                    SDL_FreeSurface(s);
                    if (pic.texture) SDL_SetTextureScaleMode(pic.texture, SDL_ScaleModeLinear);
                }
            }
        }
    }
    if (pic.failed) return nullptr;
    if (pic.vector && (!pic.texture || wantsLargerRaster(pic.size, need))) {
        Vec2 natural = SpriteLibrary::get(name).pixelSize;
        if (natural.x <= 0 || natural.y <= 0) natural = {64, 64};
        // Keep the picture's aspect; a little headroom avoids re-rasterising on the next zoom step.
        float scale = std::max(need.x / natural.x, need.y / natural.y) * 1.1f;
        scale = std::clamp(scale, 4.0f / std::min(natural.x, natural.y), kMaxTexture / std::max(natural.x, natural.y));
        int w = std::max(1, static_cast<int>(std::ceil(natural.x * scale)));
        int h = std::max(1, static_cast<int>(std::ceil(natural.y * scale)));
        if (!pic.texture || w > pic.size.x || h > pic.size.y) {
            SDL_RWops* rw = SDL_RWFromConstMem(pic.svgText.data(), static_cast<int>(pic.svgText.size()));
            SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
            if (rw) SDL_RWclose(rw);
            if (!s) {
                Log::error(name + ": cannot rasterise: " + IMG_GetError());
                if (!pic.texture) pic.failed = true;
                return pic.texture;
            }
            SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
            if (t) {
                if (pic.texture) SDL_DestroyTexture(pic.texture);
                pic.texture = t;
                pic.size = {static_cast<float>(s->w), static_cast<float>(s->h)};
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            }
            SDL_FreeSurface(s);
        }
    }
    return pic.texture;
}

void SdlRenderBackend::drawItem(const DrawItem& item, const ViewMapping* mapping, float windowHeight) {
    if (item.vertices.empty()) return;
    std::vector<Vec2> pixels;
    pixels.reserve(item.vertices.size());
    for (const Vertex& v : item.vertices) {
        if (mapping) {
            Vec2 p = mapping->worldToPixels(v.position);
            pixels.push_back({p.x, windowHeight - p.y});
        } else {
            pixels.push_back(v.position);
        }
    }
    SDL_Texture* texture = nullptr;
    if (item.texture) {
        std::vector<Vec2> uvs;
        uvs.reserve(item.vertices.size());
        for (const Vertex& v : item.vertices) uvs.push_back(v.uv);
        texture = pictureFor(item.texture, texelsNeeded(pixels, uvs, item.indices));
        // A picture that cannot be loaded is left out rather than drawn as a blank quad.
        if (!texture) return;
    }
    long triangles = 0;
    if (texture && item.repeat) {
        std::vector<FloatVertex> pieces;
        std::size_t count = item.indices.empty() ? item.vertices.size() : item.indices.size();
        for (std::size_t t = 0; t + 2 < count; t += 3) {
            FloatVertex tri[3];
            for (int k = 0; k < 3; ++k) {
                std::size_t i = item.indices.empty() ? t + k : static_cast<std::size_t>(item.indices[t + k]);
                if (i >= item.vertices.size()) return;
                tri[k] = {pixels[i], item.vertices[i].color, item.vertices[i].uv};
            }
            splitIntoTiles(tri, pieces);
        }
        std::vector<SDL_Vertex> sdl;
        sdl.reserve(pieces.size());
        for (const FloatVertex& v : pieces) sdl.push_back(toSdl(v));
        if (!sdl.empty()) SDL_RenderGeometry(renderer_, texture, sdl.data(), static_cast<int>(sdl.size()), nullptr, 0);
        triangles = static_cast<long>(sdl.size() / 3);
    } else {
        std::vector<SDL_Vertex> sdl;
        sdl.reserve(item.vertices.size());
        for (std::size_t i = 0; i < item.vertices.size(); ++i)
            sdl.push_back(toSdl({pixels[i], item.vertices[i].color, item.vertices[i].uv}));
        SDL_RenderGeometry(renderer_, texture, sdl.data(), static_cast<int>(sdl.size()),
                           item.indices.empty() ? nullptr : item.indices.data(), static_cast<int>(item.indices.size()));
        triangles = static_cast<long>((item.indices.empty() ? sdl.size() : item.indices.size()) / 3);
    }
    stats_.triangles += triangles;
}

TTF_Font* SdlRenderBackend::font(int pixelSize) {
    if (!ttfReady_ || fontFailed_) return nullptr;
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.string().c_str(), pixelSize);
    if (!f) {
        Log::error(fontPath_.string() + ": " + TTF_GetError());
        fontFailed_ = true;
        return nullptr;
    }
    TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    fonts_[pixelSize] = f;
    return f;
}

SdlRenderBackend::TextTexture* SdlRenderBackend::textTexture(const std::string& text, int pixelSize) {
    std::string key = std::to_string(pixelSize) + '\x1f' + text;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TTF_Font* f = font(pixelSize);
        if (!f) return nullptr;
        // Rendered white and tinted per draw, so a colour change needs no new texture.
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
        if (!s) return nullptr;
        TextTexture t;
        t.texture = SDL_CreateTextureFromSurface(renderer_, s);
        t.w = s->w;
        t.h = s->h;
        SDL_FreeSurface(s);
        if (!t.texture) return nullptr;
        it = texts_.emplace(key, t).first;
    }
    it->second.lastUsed = stats_.frames;
    return &it->second;
}

void SdlRenderBackend::drawText(const TextItem& text) {
    if (text.text.empty() || text.color.a <= 0) return;
    int px = std::max(1, static_cast<int>(std::lround(text.pixelSize)));
    TextTexture* t = textTexture(text.text, px);
    if (!t) return;
    float x = text.position.x;
    if (text.width > 0) {
        if (text.align == 0)
            x += (text.width - static_cast<float>(t->w)) * 0.5f;
        else if (text.align > 0)
            x += text.width - static_cast<float>(t->w);
    }
    SDL_Color c = sdlColor(text.color);
    SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t->texture, c.a);
    SDL_FRect dst{x, text.position.y, static_cast<float>(t->w), static_cast<float>(t->h)};
    SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
}

void SdlRenderBackend::evictTexts() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (stats_.frames - it->second.lastUsed > kTextKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

Vec2 SdlRenderBackend::measureText(const std::string& text, float pixelSize) {
    TTF_Font* f = font(std::max(1, static_cast<int>(std::lround(pixelSize))));
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return RenderBackend::measureText(text, pixelSize);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderBackend::drawFrame(const DrawList& list, Vec2 windowPixels) {
    stats_.frames++;
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Outside every camera's viewport the window shows letterbox black.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    auto order = RenderSystem::worldDrawOrder(list);
    for (const CameraView& cam : list.cameras) {
        ViewMapping m = ViewMapping::make(cam.center, cam.orthographicSize, cam.viewport, windowPixels);
        SDL_Rect clipRect{static_cast<int>(std::lround(m.pixels.x)),
                          static_cast<int>(std::lround(windowPixels.y - m.pixels.y - m.pixels.h)),
                          static_cast<int>(std::lround(m.pixels.w)), static_cast<int>(std::lround(m.pixels.h))};
        if (clipRect.w <= 0 || clipRect.h <= 0) continue;
        stats_.cameraPasses++;
        SDL_RenderSetClipRect(renderer_, &clipRect);
        if (cam.clearFirst) {
            SDL_Color c = sdlColor(cam.clear);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
            SDL_RenderFillRect(renderer_, &clipRect);
        }
        for (std::size_t i : order) {
            drawItem(list.world[i], &m, windowPixels.y);
            stats_.worldItems++;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (const ScreenItem& s : list.screen) {
        stats_.screenItems++;
        if (s.isText)
            drawText(s.text);
        else
            drawItem(s.shape, nullptr, windowPixels.y);
    }
    evictTexts();
}

void SdlRenderBackend::present() { SDL_RenderPresent(renderer_); }

bool SdlRenderBackend::saveScreenshot(const std::filesystem::path& file) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        Log::error(std::string("screenshot: no output size: ") + SDL_GetError());
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    if (!ok) Log::error(std::string("screenshot: cannot read pixels: ") + SDL_GetError());
    if (ok && IMG_SavePNG(s, file.string().c_str()) != 0) {
        Log::error(file.string() + ": " + IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
