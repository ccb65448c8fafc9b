#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"
#include "engine/core/MediaLibraries.h"
#include "engine/core/Resources.h"
#include "engine/render/HiddenParts.h"
#include "engine/render/PictureInfo.h"
#include "engine/render/QuadTrim.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

constexpr long kTextKeepFrames = 120;
constexpr float kWorthCutting = 64 * 64;   // pixels a cut must save (see cutHidden)
constexpr float kWorthPieces = 256 * 256;  // pixels a picture must cover to be drawn in parts

// Clamping comes before the scaling because a value outside 0 to 255 would wrap in the cast.
// Halves round away from zero: 0.5 gives 127.5 and so 128.
Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color sdlColor(Color c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }

// A vertex before conversion for SDL. Colours stay floats and uv may lie outside [0,1], so cutting
// a triangle interpolates exact values and rounding happens once, in toSdl().
struct FloatVertex {
    Vec2 p;
    Color c;
    Vec2 uv;
};

// Moves position, colour and uv by the same t, so a point cut from an edge looks just as that
// point did on the uncut triangle. t = 0 gives a and t = 1 gives b.
FloatVertex mix(const FloatVertex& a, const FloatVertex& b, float t) {
    return {a.p + (b.p - a.p) * t,
            {a.c.r + (b.c.r - a.c.r) * t, a.c.g + (b.c.g - a.c.g) * t, a.c.b + (b.c.b - a.c.b) * t,
             a.c.a + (b.c.a - a.c.a) * t},
            a.uv + (b.uv - a.uv) * t};
}

// Keeps the part of a convex polygon where uv[axis] * sign >= bound * sign.
std::vector<FloatVertex> clip(const std::vector<FloatVertex>& in, int axis, float bound, float sign) {
    std::vector<FloatVertex> out;
    // Signed distance from the cutting line: sign 1 keeps the larger side, -1 the smaller. A point
    // on the line counts as inside both ways, so neighbouring tiles share their border without a
    // gap.
    auto value = [&](const FloatVertex& v) { return ((axis == 0 ? v.uv.x : v.uv.y) - bound) * sign; };
    for (std::size_t i = 0; i < in.size(); ++i) {
        const FloatVertex& a = in[i];
        // The last corner pairs with the first to close the outline. An empty polygon skips the
        // loop, so there is no modulo by zero.
        const FloatVertex& b = in[(i + 1) % in.size()];
        float va = value(a), vb = value(b);
        if (va >= 0) out.push_back(a);
        // One end is inside and the other outside, so va and vb differ and the division is sound.
        // With va = 0.25 and vb = -0.75 the edge is cut at t = 0.25, where the distance is zero.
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
    // Whole tiles the triangle touches, with the upper end excluded: u from 0.5 to 2.25 gives 0
    // and 3, so tiles 0, 1 and 2.
    int ku0 = static_cast<int>(std::floor(u0)), ku1 = static_cast<int>(std::ceil(u1));
    int kv0 = static_cast<int>(std::floor(v0)), kv1 = static_cast<int>(std::ceil(v1));
    // When every u is the same whole number, floor and ceil agree and the loop would visit no
    // tile; this gives it one.
    if (ku1 == ku0) ku1 = ku0 + 1;
    if (kv1 == kv0) kv1 = kv0 + 1;
    // A degenerate line can span absurd ranges; beyond this the tiles are sub-pixel anyway.
    if (ku1 - ku0 > 512 || kv1 - kv0 > 512) return;
    std::vector<FloatVertex> base(tri, tri + 3);
    for (int ku = ku0; ku < ku1; ++ku) {
        // The column is cut once here and then reused for every row of it.
        auto col = clip(clip(base, 0, static_cast<float>(ku), 1), 0, static_cast<float>(ku + 1), -1);
        if (col.size() < 3) continue;
        for (int kv = kv0; kv < kv1; ++kv) {
            auto cell = clip(clip(col, 1, static_cast<float>(kv), 1), 1, static_cast<float>(kv + 1), -1);
            if (cell.size() < 3) continue;
            // Shifts the piece back to the first tile: in column 2, u = 2.25 becomes 0.25. The
            // size of the piece is unchanged.
            for (FloatVertex& v : cell) v.uv -= Vec2{static_cast<float>(ku), static_cast<float>(kv)};
            // Cutting a convex polygon leaves it convex, so a fan from its first corner covers it:
            // five corners give three triangles. Corners are written out per triangle, without
            // sharing.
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

// FNV-1a over raw bytes: a frame's commands are compared by these hashes.
struct Hasher {
    // Each call continues from this state, so the same values fed in another order give another
    // hash.
    std::uint64_t h = 0xcbf29ce484222325ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001b3ull;
    }
    template <typename T>
    void value(const T& v) {
        // Hashes the object's memory as it stands, so T must be plain data without padding. Floats
        // are compared by bits: 0.0 and -0.0 count as different.
        bytes(&v, sizeof v);
    }
};

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer)
    : renderer_(renderer), ttf_(MediaLibraries::text()), pictures_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // SDL's software renderer puts every corner on a whole pixel and texel, so a cut quad would
    // land up to a pixel away from the whole one; there quads are drawn whole.
    SDL_RendererInfo info{};
    cutTransparentEdges_ = SDL_GetRendererInfo(renderer_, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
    layerBlit_ = std::make_unique<GlLayerBlit>(renderer_);
    // CANOPY_CUT_HIDDEN=0 draws hidden parts too, to compare pictures.
    const char* cut = std::getenv("CANOPY_CUT_HIDDEN");
    cutHiddenParts_ = !(cut && std::string(cut) == "0");
    // Counted by SDL_ttf: every backend takes and gives back its own share.
    ttfReady_ = ttf_ && ttf_->TTF_Init() == 0;
    if (ttfReady_)
        textRaster_ = std::make_unique<TextRasterizer>();
    else if (ttf_)
        Log::error(std::string("text drawing unavailable: ") + TTF_GetError());
}

// SDL textures die with their renderer, so the renderer must outlive this object. It is not
// destroyed here.
SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (layerTexture_) SDL_DestroyTexture(layerTexture_);
    layerBlit_.reset();
    textRaster_.reset();  // its fonts go before SDL_ttf does
    // Quits only after a successful TTF_Init(), which keeps SDL_ttf's count balanced for other
    // users.
    if (ttfReady_) ttf_->TTF_Quit();
}

// Finds how many pixels one whole unit of u and of v spans on screen, which is the size the full
// picture would need. For each triangle it inverts the uv edges against the pixel edges and keeps
// the largest lengths. A quad 200 pixels wide showing u from 0 to 0.5 asks for 400. uv must be as
// long as p.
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
        // Indices are not yet checked when this runs. A negative one turns into a huge size_t and
        // is caught here as well.
        if (i0 >= p.size() || i1 >= p.size() || i2 >= p.size()) continue;
        Vec2 dp1 = p[i1] - p[i0], dp2 = p[i2] - p[i0];
        Vec2 duv1 = uv[i1] - uv[i0], duv2 = uv[i2] - uv[i0];
        float det = duv1.x * duv2.y - duv2.x * duv1.y;
        // A triangle without area in uv says nothing about scale and would divide by zero. If
        // every triangle is like that, the result stays {0, 0}.
        if (std::fabs(det) < 1e-9f) continue;
        Vec2 ju = (dp1 * duv2.y - dp2 * duv1.y) / det;  // pixels per unit of u
        Vec2 jv = (dp2 * duv1.x - dp1 * duv2.x) / det;  // pixels per unit of v
        need.x = std::max(need.x, ju.length());
        need.y = std::max(need.y, jv.length());
    }
    return need;
}

// Looks up the texture for a text at a size, rendering it on first use. A failure gives null and
// is not remembered, so the next call tries again. The texture stays owned by texts_.
SdlRenderBackend::TextTexture* SdlRenderBackend::textTexture(const std::string& text, int pixelSize) {
    // A new font chain (another language's Han forms) draws texts anew.
    std::string key = std::to_string(FontChain::generation()) + '\x1f' + std::to_string(pixelSize) + '\x1f' + text;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        if (!textRaster_) return nullptr;
        // Rendered white and tinted per draw, so a colour change needs no new texture.
        SDL_Surface* s = textRaster_->render(text, pixelSize);
        if (!s) return nullptr;
        TextTexture t;
        t.texture = SDL_CreateTextureFromSurface(renderer_, s);
        // The low bit is set so that the identity can't be 0, which a command reads as having no
        // texture.
        t.identity = RasterCache::hashOf(key, 0x7465787400000000ull) | 1;
        t.w = s->w;
        t.h = s->h;
        SDL_FreeSurface(s);
        if (!t.texture) return nullptr;
        it = texts_.emplace(key, t).first;
    }
    // Set on hits as well as on new entries, which is what keeps a text that is still shown from
    // eviction.
    it->second.lastUsed = stats_.frames;
    return &it->second;
}

// Must run after drawing, because commands hold raw texture pointers. Texts requested in the
// current frame have age 0 and survive, so saveScreenshot() can still redraw this frame's
// commands.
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
    // Rounds the size just as addText() does, with 1 as the least, so layout and drawn text agree.
    const Vec2 size =
        textRaster_ ? textRaster_->measure(text, std::max(1, static_cast<int>(std::lround(pixelSize)))) : Vec2{};
    // Without a font that opens, lay out by the estimate.
    return size.x > 0 || text.empty() ? size : RenderBackend::measureText(text, pixelSize);
}

// The command over the vertices from `firstVertex` and the indices from `firstIndex` on,
// which were just appended.
void SdlRenderBackend::addCommand(const Source& source, int clip, std::size_t firstVertex) {
    Command c;
    c.textureKey = source.key;
    c.picture = source.picture;
    c.text = source.text;
    c.clip = clip;
    c.firstVertex = static_cast<int>(firstVertex);
    c.vertexCount = static_cast<int>(vertices_.size() - firstVertex);
    // The command's indices begin where the previous command's end, so indices_ must have no gaps.
    // That is why a rejected command cuts both arrays back to where they were.
    c.firstIndex = static_cast<int>(commands_.empty() ? 0 : commands_.back().firstIndex + commands_.back().indexCount);
    c.indexCount = static_cast<int>(indices_.size()) - c.firstIndex;
    if (c.vertexCount == 0 || c.indexCount == 0) {
        vertices_.resize(firstVertex);
        indices_.resize(static_cast<std::size_t>(c.firstIndex));
        return;
    }
    // An inside-out box, so the first vertex sets all four sides.
    PixelBox box{1e30f, 1e30f, -1e30f, -1e30f};
    bool allOpaque = true, anyShown = false;
    for (int i = c.firstVertex; i < c.firstVertex + c.vertexCount; ++i) {
        const SDL_Vertex& v = vertices_[static_cast<std::size_t>(i)];
        box.x0 = std::min(box.x0, v.position.x);
        box.y0 = std::min(box.y0, v.position.y);
        box.x1 = std::max(box.x1, v.position.x);
        box.y1 = std::max(box.y1, v.position.y);
        allOpaque = allOpaque && v.color.a == 255;
        anyShown = anyShown || v.color.a > 0;
    }
    // clips_[0] is the whole window and clip -1 selects it; a camera's clip n is stored at n + 1.
    const PixelBox& limit = clips_[static_cast<std::size_t>(clip + 1)];
    // One pixel of slack for filtering and the renderer's rounding.
    PixelBox touched{std::max(box.x0 - 1, limit.x0), std::max(box.y0 - 1, limit.y0), std::min(box.x1 + 1, limit.x1),
                     std::min(box.y1 + 1, limit.y1)};
    // Blended at alpha 0 everywhere (a faded-out banner, a hidden button), it changes no pixel.
    if (touched.empty() || !anyShown) {  // nothing of it can be seen
        vertices_.resize(firstVertex);
        indices_.resize(static_cast<std::size_t>(c.firstIndex));
        return;
    }
    // Opaque pixels over opaque pixels need no blending, which a software renderer copies
    // much faster; the result is the same.
    c.blend = !(allOpaque && (!source.key || source.opaque));
    // The slack makes this box a little too large rather than too small, so overlap and hiding
    // tests err towards drawing.
    c.info.box = touched;
    c.info.fill = !source.key;
    c.info.shape = source.shape;

    // An axis-aligned rectangle of two triangles that paints opaque pixels hides what lies
    // beneath it; a pixel in from its edges, where rounding may leave a pixel undrawn.
    if (!c.blend && c.vertexCount == 4 && c.indexCount == 6) {
        double area = 0;
        for (int t = 0; t < 6; t += 3) {
            const SDL_FPoint& a =
                vertices_[firstVertex + static_cast<std::size_t>(indices_[c.firstIndex + t])].position;
            const SDL_FPoint& b =
                vertices_[firstVertex + static_cast<std::size_t>(indices_[c.firstIndex + t + 1])].position;
            const SDL_FPoint& d =
                vertices_[firstVertex + static_cast<std::size_t>(indices_[c.firstIndex + t + 2])].position;
            // Half the cross product is the triangle's area; fabs makes the winding direction
            // irrelevant.
            area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5;
        }
        bool onEdges = true;
        for (int i = 0; i < 4; ++i) {
            const SDL_FPoint& p = vertices_[firstVertex + static_cast<std::size_t>(i)].position;
            // Each corner must sit exactly on a corner of the bounding box. Exact comparison works
            // because the box was copied from these same floats.
            onEdges = onEdges && (p.x == box.x0 || p.x == box.x1) && (p.y == box.y0 || p.y == box.y1);
        }
        double rect = static_cast<double>(box.x1 - box.x0) * (box.y1 - box.y0);
        // On whole pixels (a clear) it paints exactly its rectangle.
        const float in = box.x0 == std::floor(box.x0) && box.y0 == std::floor(box.y0) && box.x1 == std::floor(box.x1) &&
                                 box.y1 == std::floor(box.y1)
                             ? 0.0f
                             : 1.0f;
        // The two triangles must also add up to the rectangle: for 100 by 50, 2500 + 2500 = 5000,
        // with 0.5 allowed for float error. Otherwise cover keeps its default. The covered box is
        // cut to the clip, since nothing is painted outside it.
        if (onEdges && rect > 0 && std::fabs(area - rect) <= rect * 1e-4)
            c.cover = {std::max(box.x0 + in, limit.x0), std::max(box.y0 + in, limit.y0),
                       std::min(box.x1 - in, limit.x1), std::min(box.y1 - in, limit.y1)};
    }

    // Covers what decides the command's pixels. Indices count from the command's own first vertex,
    // so its hash does not change when earlier commands grow or shrink. The clip's box goes in
    // beside its number because a viewport can move while keeping its number.
    Hasher h;
    h.value(source.key);
    h.value(clip);
    h.value(limit);
    h.value(c.blend);
    h.bytes(&vertices_[firstVertex], sizeof(SDL_Vertex) * static_cast<std::size_t>(c.vertexCount));
    h.bytes(&indices_[static_cast<std::size_t>(c.firstIndex)], sizeof(int) * static_cast<std::size_t>(c.indexCount));
    c.info.hash = h.h;
    commands_.push_back(c);
}

// Records one item as seen by one camera. Each early return comes before anything is appended to
// vertices_ or indices_, because leftovers there would be taken into the next command.
void SdlRenderBackend::addWorldItem(const DrawItem& item, const ViewMapping& mapping, float windowHeight, int clip) {
    if (item.vertices.empty()) return;
    std::vector<Vec2> pixels;
    pixels.reserve(item.vertices.size());
    PixelBox box{1e30f, 1e30f, -1e30f, -1e30f};
    for (const Vertex& v : item.vertices) {
        Vec2 p = mapping.worldToPixels(v.position);
        // Mapped pixels count upwards from the bottom, SDL's downwards from the top: in a window
        // 720 high, y = 100 becomes 620.
        pixels.push_back({p.x, windowHeight - p.y});
        box = {std::min(box.x0, pixels.back().x), std::min(box.y0, pixels.back().y), std::max(box.x1, pixels.back().x),
               std::max(box.y1, pixels.back().y)};
    }
    // Out of view: not drawn, and its picture is not loaded for it.
    const PixelBox& clipBox = clips_[static_cast<std::size_t>(clip + 1)];
    if (!PixelBox{box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1}.overlaps(clipBox)) return;
    Source source;
    std::vector<Vec2> uvs;
    uvs.reserve(item.vertices.size());
    // A copy, so that cutting can change the coordinates together with the pixels while the item
    // stays as it is.
    for (const Vertex& v : item.vertices) uvs.push_back(v.uv);
    if (item.texture) {
        // The picture is chosen by its size on screen. The identity becomes the command's texture
        // key, so a change of it changes the frame's hash and forces a redraw.
        SdlPictures::Raster r = pictures_.choose(item.texture, texelsNeeded(pixels, uvs, item.indices));
        // A picture that cannot be shown is left out rather than drawn as a blank quad.
        if (!r.identity) return;
        source = {r.identity, r.opaque, item.texture, nullptr, {}};
        // Repeating items are not cut: their branch below pairs these pixels with the item's own
        // uv, and the two would no longer match.
        if (cutTransparentEdges_ && !item.repeat)
            if (auto part = pictures_.visiblePart(item.texture))
                stats_.trimmedQuads +=
                    QuadTrim::cut(pixels, uvs, item.vertices, item.indices, part->u0, part->v0, part->u1, part->v1);
        // Taken after the cut, so the shape describes the quad that is really drawn.
        if (item.vertices.size() == 4 && !item.repeat)
            source.shape = PixelShape::ofQuad({pixels[0], pixels[1], pixels[2], pixels[3]},
                                              {uvs[0], uvs[1], uvs[2], uvs[3]}, pictures_.shownCells(item.texture));
    }
    std::size_t first = vertices_.size();
    std::size_t count = item.indices.empty() ? item.vertices.size() : item.indices.size();
    // One index out of range drops the whole item. The code below and submit() use the indices
    // without checking them again.
    for (std::size_t t = 0; t < item.indices.size(); ++t)
        if (item.indices[t] < 0 || static_cast<std::size_t>(item.indices[t]) >= item.vertices.size()) return;
    if (source.key && item.repeat) {
        std::vector<FloatVertex> pieces;
        for (std::size_t t = 0; t + 2 < count; t += 3) {
            FloatVertex tri[3];
            for (int k = 0; k < 3; ++k) {
                std::size_t i = item.indices.empty() ? t + k : static_cast<std::size_t>(item.indices[t + k]);
                tri[k] = {pixels[i], item.vertices[i].color, item.vertices[i].uv};
            }
            splitIntoTiles(tri, pieces);
        }
        for (const FloatVertex& v : pieces) {
            // Pieces share no corners, so each vertex gets an index of its own, counted from the
            // item's first.
            indices_.push_back(static_cast<int>(vertices_.size() - first));
            vertices_.push_back(toSdl(v));
        }
    } else {
        for (std::size_t i = 0; i < item.vertices.size(); ++i)
            vertices_.push_back(toSdl({pixels[i], item.vertices[i].color, uvs[i]}));
        // Without indices, vertices are taken three at a time. An incomplete last triangle is left
        // out: seven vertices give six indices.
        if (item.indices.empty())
            for (std::size_t i = 0; i + 2 < item.vertices.size(); i += 3)
                for (int k = 0; k < 3; ++k) indices_.push_back(static_cast<int>(i) + k);
        else
            indices_.insert(indices_.end(), item.indices.begin(), item.indices.end());
    }
    addCommand(source, clip, first);
}

void SdlRenderBackend::addScreenShape(const DrawItem& item, int clip) {
    if (item.vertices.empty()) return;
    for (int i : item.indices)
        if (i < 0 || static_cast<std::size_t>(i) >= item.vertices.size()) return;
    PixelBox box{1e30f, 1e30f, -1e30f, -1e30f};
    for (const Vertex& v : item.vertices)
        box = {std::min(box.x0, v.position.x), std::min(box.y0, v.position.y), std::max(box.x1, v.position.x),
               std::max(box.y1, v.position.y)};
    if (!PixelBox{box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1}.overlaps(clips_[static_cast<std::size_t>(clip + 1)]))
        return;
    Source source;
    if (item.texture) {
        std::vector<Vec2> pixels, uvs;
        for (const Vertex& v : item.vertices) {
            pixels.push_back(v.position);
            uvs.push_back(v.uv);
        }
        SdlPictures::Raster r = pictures_.choose(item.texture, texelsNeeded(pixels, uvs, item.indices));
        if (!r.identity) return;
        source = {r.identity, r.opaque, item.texture, nullptr, {}};
        // Where it shows something, as for world quads: a frame of vines over the whole
        // window stays in the still picture while the map under its empty middle scrolls.
        if (item.vertices.size() == 4 && !item.repeat)
            source.shape = PixelShape::ofQuad({pixels[0], pixels[1], pixels[2], pixels[3]},
                                              {uvs[0], uvs[1], uvs[2], uvs[3]}, pictures_.shownCells(item.texture));
    }
    std::size_t first = vertices_.size();
    for (const Vertex& v : item.vertices) vertices_.push_back(toSdl({v.position, v.color, v.uv}));
    if (item.indices.empty())
        for (std::size_t i = 0; i + 2 < item.vertices.size(); i += 3)
            for (int k = 0; k < 3; ++k) indices_.push_back(static_cast<int>(i) + k);
    else
        indices_.insert(indices_.end(), item.indices.begin(), item.indices.end());
    addCommand(source, clip, first);
}

void SdlRenderBackend::addText(const TextItem& text, int clip) {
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
    float y = text.position.y, w = static_cast<float>(t->w), h = static_cast<float>(t->h);
    std::size_t first = vertices_.size();
    SDL_Color c = sdlColor(text.color);
    vertices_.push_back({{x, y}, c, {0, 0}});
    vertices_.push_back({{x + w, y}, c, {1, 0}});
    vertices_.push_back({{x + w, y + h}, c, {1, 1}});
    vertices_.push_back({{x, y + h}, c, {0, 1}});
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(k);
    addCommand({t->identity, false, 0, t->texture, {}}, clip, first);
}

// Corners and triangles are laid out so that addCommand() recognises a covering rectangle. An
// opaque fill on whole pixels therefore lets dropHidden() remove what was recorded beneath it.
void SdlRenderBackend::addFill(const PixelBox& b, Color color, int clip) {
    std::size_t first = vertices_.size();
    SDL_Color c = sdlColor(color);
    vertices_.push_back({{b.x0, b.y0}, c, {0, 0}});
    vertices_.push_back({{b.x1, b.y0}, c, {0, 0}});
    vertices_.push_back({{b.x1, b.y1}, c, {0, 0}});
    vertices_.push_back({{b.x0, b.y1}, c, {0, 0}});
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(k);
    addCommand({}, clip, first);
}

// Drops each command whose box lies inside the cover of a single later command; several covers
// that hide it only together are not noticed. Must run after the last addCommand(), which works
// out its first index from the command before it.
void SdlRenderBackend::dropHidden() {
    std::vector<bool> hidden(commands_.size(), false);
    for (std::size_t j = 0; j < commands_.size(); ++j) {
        const PixelBox& cover = commands_[j].cover;
        if (cover.empty()) continue;
        // The cover of a command that is itself hidden still counts, as whatever hides it hides
        // that area too.
        for (std::size_t i = 0; i < j; ++i)
            if (!hidden[i] && cover.contains(commands_[i].info.box)) hidden[i] = true;
    }
    std::size_t kept = 0;
    // Compacts in place and keeps the drawing order. Vertices and indices stay where they are,
    // since commands refer to them by offset.
    for (std::size_t i = 0; i < commands_.size(); ++i)
        if (!hidden[i]) commands_[kept++] = commands_[i];
    commands_.resize(kept);
}

namespace {

// The box of a quad's four vertices.
PixelBox extentOf(const SDL_Vertex* v) {
    PixelBox b{v[0].position.x, v[0].position.y, v[0].position.x, v[0].position.y};
    for (int i = 1; i < 4; ++i)
        b = {std::min(b.x0, v[i].position.x), std::min(b.y0, v[i].position.y), std::max(b.x1, v[i].position.x),
             std::max(b.y1, v[i].position.y)};
    return b;
}

}  // namespace

bool SdlRenderBackend::uprightQuad(const Command& c, PixelBox& box, float& vTop, float& vBottom) const {
    if (!c.picture || c.vertexCount != 4 || c.indexCount != 6) return false;
    const SDL_Vertex* v = &vertices_[static_cast<std::size_t>(c.firstVertex)];
    box = extentOf(v);
    // Each row of the quad samples one row of the texture.
    vTop = vBottom = -1;
    for (int i = 0; i < 4; ++i) {
        const float x = v[i].position.x, y = v[i].position.y;
        if ((x != box.x0 && x != box.x1) || (y != box.y0 && y != box.y1)) return false;
        float& at = y == box.y0 ? vTop : vBottom;
        if (at >= 0 && at != v[i].tex_coord.y) return false;
        at = v[i].tex_coord.y;
    }
    return vTop >= 0 && vBottom >= 0 && vTop != vBottom;
}

PixelBox SdlRenderBackend::opaquePart(const Command& c) const {
    if (!c.cover.empty()) return c.cover;
    PixelBox box;
    float vTop = 0, vBottom = 0;
    if (!uprightQuad(c, box, vTop, vBottom)) return {};
    const SDL_Vertex* v = &vertices_[static_cast<std::size_t>(c.firstVertex)];
    for (int i = 0; i < 4; ++i)
        if (v[i].color.a != 255) return {};
    const SdlPictures::Rows rows = pictures_.rowsOf(c.picture);
    if (rows.rows <= 0) return {};
    const PixelBox& clip = clips_[static_cast<std::size_t>(c.clip + 1)];
    const PixelBox top =
        HiddenParts::opaqueRows(box, vTop, vBottom, rows.rows, rows.topFrom, rows.topTo).intersect(clip);
    const PixelBox bottom =
        HiddenParts::opaqueRows(box, vTop, vBottom, rows.rows, rows.bottomFrom, rows.bottomTo).intersect(clip);
    const PixelBox& larger = top.area() >= bottom.area() ? top : bottom;
    return larger.empty() ? PixelBox{} : larger;
}

PixelBox SdlRenderBackend::shownPart(const Command& c) const {
    PixelBox box;
    float vTop = 0, vBottom = 0;
    if (!uprightQuad(c, box, vTop, vBottom)) return c.info.box;
    const SdlPictures::Rows rows = pictures_.rowsOf(c.picture);
    if (rows.rows <= 0 || (rows.shownFrom == 0 && rows.shownTo == rows.rows)) return c.info.box;
    const float n = static_cast<float>(rows.rows);
    auto yOf = [&](int row) {
        return box.y0 + (static_cast<float>(row) / n - vTop) / (vBottom - vTop) * (box.y1 - box.y0);
    };
    const float ya = yOf(rows.shownFrom), yb = yOf(rows.shownTo);
    // A pixel more on each side for the renderer's rounding.
    return c.info.box.intersect(
        {c.info.box.x0, std::floor(std::min(ya, yb)) - 1, c.info.box.x1, std::ceil(std::max(ya, yb)) + 1});
}

void SdlRenderBackend::cutHidden(const std::vector<std::size_t>& order) {
    seen_.clear();
    if (!cutHiddenParts_) return;
    const std::size_t n = order.size();
    std::vector<PixelBox> opaque(n);
    for (std::size_t k = 1; k < n; ++k) opaque[k] = opaquePart(commands_[order[k]]);
    // Opaque parts side by side hide together what neither covers across alone (two tiles
    // of hills over the sky): their joins, each from the earlier of the two on.
    std::vector<std::pair<std::size_t, PixelBox>> joined;
    for (std::size_t k = 1; k < n; ++k)
        if (!opaque[k].empty()) joined.push_back({k, opaque[k]});
    const std::size_t alone = joined.size();
    for (std::size_t from = 0, to = joined.size(); from < to && joined.size() < 4 * alone + 8;
         from = to, to = joined.size())
        for (std::size_t i = 0; i < to; ++i)
            for (std::size_t j = std::max(i + 1, from); j < to; ++j) {
                const PixelBox &a = joined[i].second, &b = joined[j].second;
                PixelBox both;
                if (a.x0 <= b.x1 && b.x0 <= a.x1)  // touching side by side
                    both = {std::min(a.x0, b.x0), std::max(a.y0, b.y0), std::max(a.x1, b.x1), std::min(a.y1, b.y1)};
                else if (a.y0 <= b.y1 && b.y0 <= a.y1)  // one above the other
                    both = {std::max(a.x0, b.x0), std::min(a.y0, b.y0), std::min(a.x1, b.x1), std::max(a.y1, b.y1)};
                if (both.empty() || a.contains(both) || b.contains(both)) continue;
                joined.push_back({std::min(joined[i].first, joined[j].first), both});
            }
    joined.erase(joined.begin(), joined.begin() + static_cast<std::ptrdiff_t>(alone));
    for (std::size_t k = 0; k < n; ++k) {
        const Command& c = commands_[order[k]];
        const PixelBox& clip = clips_[static_cast<std::size_t>(c.clip + 1)];
        // Large pictures are not cut to the part of them that shows when they are chosen (see
        // QuadTrim): they are clipped to their rows that do.
        const PixelBox b = shownPart(c);
        const PixelBox drawn =
            PixelBox{std::floor(b.x0), std::floor(b.y0), std::ceil(b.x1), std::ceil(b.y1)}.intersect(clip);
        PixelBox seen = drawn;
        for (std::size_t j = k + 1; j < n && !seen.empty(); ++j)
            if (opaque[j].overlaps(seen)) seen = HiddenParts::seen(seen, opaque[j]);
        for (const auto& [first, box] : joined)
            if (first > k && box.overlaps(seen)) seen = HiddenParts::seen(seen, box);
        // A large picture that shows something only in parts is drawn part by part.
        std::vector<PixelBox> pieces =
            seen.area() >= kWorthPieces ? HiddenParts::shownPieces(c.info.shape, seen) : std::vector<PixelBox>{};
        if (!pieces.empty()) {
            seen_[order[k]] = std::move(pieces);
            stats_.pictureParts++;
            continue;
        }
        // A command drawn alone costs a draw call: worth it for a large part left out only.
        if (drawn.area() - seen.area() < kWorthCutting) continue;
        seen_[order[k]] = seen.empty() ? std::vector<PixelBox>{} : std::vector<PixelBox>{seen};
        stats_.hiddenCuts++;
    }
}

void SdlRenderBackend::submit(const std::vector<std::size_t>& order, const PixelBox* limit) {
    // Where each command's texture is, found once per command; commands that end on the same
    // texture (the same atlas page) one after another go out as one draw.
    std::vector<SdlPictures::Place> places(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        const Command& c = commands_[order[k]];
        if (c.text)
            places[k] = {c.text, 0, 0, 1, 1};
        else if (c.picture)
            places[k] = pictures_.place(c.picture);
    }
    // With every picture of the pass read, what later opaque ones hide is known.
    cutHidden(order);
    int currentClip = -2;  // unknown: set before the first batch
    for (std::size_t n = 0; n < order.size();) {
        const Command& head = commands_[order[n]];
        SDL_Texture* texture = places[n].texture;
        // A command partly hidden goes alone, clipped to what is seen of it: its triangles stay
        // as they are, so every pixel left is drawn as before.
        auto seen = seen_.find(order[n]);
        std::size_t end = n + 1;
        while (seen == seen_.end() && end < order.size()) {
            const Command& c = commands_[order[end]];
            if (places[end].texture != texture || c.blend != head.blend || c.clip != head.clip ||
                (c.textureKey != 0) != (head.textureKey != 0) || seen_.count(order[end]))
                break;
            ++end;
        }
        if ((head.textureKey && !texture) || (seen != seen_.end() && seen->second.empty())) {
            n = end;  // its pixels could not be read, or none of it is seen: left out
            continue;
        }
        batchVertices_.clear();
        batchIndices_.clear();
        for (std::size_t k = n; k < end; ++k) {
            const Command& c = commands_[order[k]];
            const SdlPictures::Place& at = places[k];
            int base = static_cast<int>(batchVertices_.size());
            for (int i = c.firstVertex; i < c.firstVertex + c.vertexCount; ++i) {
                SDL_Vertex v = vertices_[static_cast<std::size_t>(i)];
                v.tex_coord = {at.u0 + v.tex_coord.x * at.du, at.v0 + v.tex_coord.y * at.dv};
                batchVertices_.push_back(v);
            }
            for (int i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i)
                batchIndices_.push_back(indices_[static_cast<std::size_t>(i)] + base);
        }
        SDL_BlendMode mode = head.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        if (texture)
            SDL_SetTextureBlendMode(texture, mode);
        else
            SDL_SetRenderDrawBlendMode(renderer_, mode);
        // Once, or once for each part of it that is seen.
        const std::size_t parts = seen != seen_.end() ? seen->second.size() : 1;
        for (std::size_t part = 0; part < parts; ++part) {
            if (head.clip != currentClip || seen != seen_.end()) {
                PixelBox b = clips_[static_cast<std::size_t>(head.clip + 1)];
                if (limit) b = b.intersect(*limit);
                if (seen != seen_.end()) b = b.intersect(seen->second[part]);
                if (head.clip < 0 && !limit && seen == seen_.end()) {
                    SDL_RenderSetClipRect(renderer_, nullptr);
                } else {
                    if (b.empty()) continue;
                    SDL_Rect r{static_cast<int>(b.x0), static_cast<int>(b.y0),
                               std::max(0, static_cast<int>(b.x1 - b.x0)), std::max(0, static_cast<int>(b.y1 - b.y0))};
                    SDL_RenderSetClipRect(renderer_, &r);
                }
                currentClip = seen != seen_.end() ? -2 : head.clip;
            }
            SDL_RenderGeometry(renderer_, texture, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                               batchIndices_.data(), static_cast<int>(batchIndices_.size()));
            stats_.drawCalls++;
            stats_.triangles += static_cast<long>(batchIndices_.size() / 3);
        }
        n = end;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderBackend::setCacheFolder(const std::filesystem::path& folder) {
    pictures_.setCacheFolder(folder / "Pictures");
#ifndef __EMSCRIPTEN__
    // (A page starts afresh on every visit: a frame kept for the next start would never be
    // shown there, and reading one back stalls the browser's drawing. The page keeps none.)
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    SDL_version sdl{};
    SDL_GetVersion(&sdl);
    // A picture kept in the window's channel order is drawn with Mesa's rounding for that
    // order: one kept otherwise would show the odd pixel a step off.
    char tag[180];
    std::snprintf(tag, sizeof tag, "%s SDL %d.%d.%d SDL_image %s ARGB8888%s", info.name ? info.name : "?", sdl.major,
                  sdl.minor, sdl.patch, pictures_.rasteriser().c_str(), layerBlit_->on() ? " window order" : "");
    layerStore_.emplace(folder / "Frames", tag);
#endif
}

// Makes sure the layer texture exists at this size. True does not mean that it holds a picture: a
// new texture is empty and the layer's record is invalidated with it.
bool SdlRenderBackend::layerPicture(int w, int h) {
    if (layerTexture_ && layerW_ == w && layerH_ == h) return true;
    if (layerTexture_) {
        // Before the destroy, while the handle still names this texture.
        layerBlit_->forget(layerTexture_);
        SDL_DestroyTexture(layerTexture_);
    }
    layerTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    layerW_ = w;
    layerH_ = h;
    layer_.invalidate();  // a new picture holds nothing yet
    if (!layerTexture_) return false;
    layerBlit_->prepare(layerTexture_);
    // The copy replaces the window's pixels one to one, so neither blending nor filtering may
    // alter them.
    SDL_SetTextureBlendMode(layerTexture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(layerTexture_, SDL_ScaleModeNearest);
    return true;
}

bool SdlRenderBackend::copyStaticLayer(int w, int h, const StaticLayer::Plan& plan,
                                       const std::vector<std::size_t>& layerOrder) {
    const PixelBox whole{0, 0, static_cast<float>(w), static_cast<float>(h)};
    bool drawnWhole = plan.redraw.size() == 1 && plan.redraw[0].contains(whole);
    // A new picture holds nothing: unless this plan draws it whole, draw the frame directly.
    if ((!layerTexture_ || layerW_ != w || layerH_ != h) && (!layerPicture(w, h) || !drawnWhole)) return false;
    if (!plan.redraw.empty() || !plan.drawOnto.empty()) {
        if (SDL_SetRenderTarget(renderer_, layerTexture_) != 0) return false;
        if (!plan.drawOnto.empty()) submit(plan.drawOnto);
        for (const PixelBox& box : plan.redraw) {
            std::vector<std::size_t> touching;
            for (std::size_t i : layerOrder)
                if (commands_[i].info.box.overlaps(box)) touching.push_back(i);
            submit(touching, &box);
            stats_.layerRedraws++;
        }
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    stats_.layerFrames++;
    // An unprepared picture's blit has a software GL compile shaders on first use (some
    // 20 ms): not on the first frame, which the start waits for.
    const bool blit = stats_.frames > 1 || layerBlit_->copiesPlainly(layerTexture_);
    if (!blit || !layerBlit_->copyToWindow(layerTexture_, w, h))
        SDL_RenderCopy(renderer_, layerTexture_, nullptr, nullptr);
    if (!plan.joining.empty()) submit(plan.joining, &plan.joiningBox);
    return true;
}

// Tries the layers kept for this window size until one fits the current commands and its pixels
// load. Pixels are requested only after adopt() has accepted the entries.
std::optional<StaticLayer::Plan> SdlRenderBackend::keptLayer(const std::vector<CommandInfo>& infos, int w, int h) {
    for (const LayerStore::Kept& kept : layerStore_->list(w, h)) {
        std::optional<StaticLayer::Plan> plan = layer_.adopt(infos, kept.entries);
        if (!plan) continue;
        SDL_Surface* pixels = layerStore_->pixels(kept, w, h);
        bool loaded = pixels && layerPicture(w, h) &&
                      SDL_UpdateTexture(layerTexture_, nullptr, pixels->pixels, pixels->pitch) == 0;
        if (pixels) SDL_FreeSurface(pixels);
        if (loaded) {
            // layerPicture() may have made a new picture and forgotten the layer: take it again.
            if (!layer_.valid()) plan = layer_.adopt(infos, kept.entries);
            if (plan) return plan;
        }
        // The entries were adopted but the texture does not hold their pixels, so the claim is
        // withdrawn before the next candidate or the normal plan.
        layer_.invalidate();
    }
    return std::nullopt;
}

void SdlRenderBackend::keepLayer(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    // Reading back works on the current render target, so the layer is made the target for a
    // moment. The window is restored even when reading fails.
    bool read = SDL_SetRenderTarget(renderer_, layerTexture_) == 0 &&
                SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    if (read) layerStore_->save(layer_.picture(), s);
    SDL_FreeSurface(s);
}

void SdlRenderBackend::drawFrame(const DrawList& list, Vec2 windowPixels) {
    stats_.frames++;
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    clips_.clear();
    clips_.push_back({0, 0, windowPixels.x, windowPixels.y});  // index 0: the whole window

    // Outside every camera's viewport the window shows letterbox black.
    addFill(clips_[0], {0, 0, 0, 1}, -1);
    auto order = RenderSystem::worldDrawOrder(list);
    for (const CameraView& cam : list.cameras) {
        ViewMapping m = ViewMapping::make(cam.center, cam.orthographicSize, cam.viewport, windowPixels).onWholePixels();
        int x = static_cast<int>(std::lround(m.pixels.x));
        int y = static_cast<int>(std::lround(windowPixels.y - m.pixels.y - m.pixels.h));
        int w = static_cast<int>(std::lround(m.pixels.w)), h = static_cast<int>(std::lround(m.pixels.h));
        if (w <= 0 || h <= 0) continue;
        stats_.cameraPasses++;
        PixelBox clipBox{static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + w),
                         static_cast<float>(y + h)};
        clipBox = {std::max(clipBox.x0, 0.0f), std::max(clipBox.y0, 0.0f), std::min(clipBox.x1, windowPixels.x),
                   std::min(clipBox.y1, windowPixels.y)};
        if (clipBox.empty()) continue;
        int clip = static_cast<int>(clips_.size()) - 1;
        clips_.push_back(clipBox);
        if (cam.clearFirst) addFill(clipBox, {cam.clear.r, cam.clear.g, cam.clear.b, 1}, clip);
        for (std::size_t i : order) {
            addWorldItem(list.world[i], m, windowPixels.y, clip);
            stats_.worldItems++;
        }
    }
    // The interface's clips follow the cameras': clip c of a screen item is clips_[base + c + 1].
    const int screenClipBase = static_cast<int>(clips_.size()) - 1;
    for (const Rect& r : list.screenClips)
        clips_.push_back({std::max(r.x, 0.0f), std::max(r.y, 0.0f), std::min(r.x + r.w, windowPixels.x),
                          std::min(r.y + r.h, windowPixels.y)});
    for (const ScreenItem& s : list.screen) {
        stats_.screenItems++;
        const int clip =
            s.clip >= 0 && static_cast<std::size_t>(s.clip) < list.screenClips.size() ? screenClipBase + s.clip : -1;
        if (s.isText)
            addText(s.text, clip);
        else
            addScreenShape(s.shape, clip);
    }
    dropHidden();

    std::vector<CommandInfo> infos;
    infos.reserve(commands_.size());
    Hasher frameHash;
    frameHash.value(windowPixels);
    for (const Command& c : commands_) {
        infos.push_back(c.info);
        frameHash.value(c.info.hash);
    }
    skipped_ = !mustDraw_ && frameHash.h == shownKey_;
    if (skipped_) {
        stats_.sameFrames++;
    } else {
        drawResolved(infos, windowPixels);
        shownKey_ = frameHash.h;
        mustDraw_ = false;
    }
    evictTexts();
    stats_.pictureLoads = pictures_.loads();
}

// Draws the recorded commands through the layer if the plan uses it, otherwise one after another.
// saveScreenshot() calls it too, with the window size taken from clips_[0].
void SdlRenderBackend::drawResolved(const std::vector<CommandInfo>& infos, Vec2 windowPixels) {
    const int w = static_cast<int>(windowPixels.x), h = static_cast<int>(windowPixels.y);
    // A kept layer may serve the first frame at a window size.
    std::optional<StaticLayer::Plan> kept;
    // Looks once per change of size and not while the current layer is valid, so a failed search
    // isn't repeated each frame.
    if (layerStore_ && (keptLookedW_ != w || keptLookedH_ != h) && !layer_.valid()) kept = keptLayer(infos, w, h);
    keptLookedW_ = w;
    keptLookedH_ = h;
    if (kept) stats_.keptLayers++;
    StaticLayer::Plan plan = kept ? *kept : layer_.plan(infos, clips_[0]);
    std::vector<std::size_t> inLayer, onTop;
    // Both lists keep the drawing order. Those on top are painted after the layer has been copied.
    for (std::size_t i = 0; i < commands_.size(); ++i) (plan.inLayer[i] ? inLayer : onTop).push_back(i);
    if (plan.useLayer && copyStaticLayer(w, h, plan, inLayer)) {
        submit(onTop);
        // A layer drawn whole is worth keeping for the next start; now and then, a few a run.
        const PixelBox whole{0, 0, windowPixels.x, windowPixels.y};
        // Reading pixels back is slow, hence at most three times a run and at least 120 frames
        // apart. A layer that came from the store is not saved again in the same frame.
        if (layerStore_ && !kept && plan.redraw.size() == 1 && plan.redraw[0].contains(whole) && keptThisRun_ < 3 &&
            stats_.frames - lastKept_ >= 120) {
            keepLayer(w, h);
            lastKept_ = stats_.frames;
            keptThisRun_++;
        }
    } else {
        // The texture was not brought up to what the plan recorded, so the next plan must not rely
        // on it.
        if (plan.useLayer) layer_.invalidate();
        std::vector<std::size_t> all(commands_.size());
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
        submit(all);
    }
}

void SdlRenderBackend::present() {
    // After a skipped frame the window goes on showing the last one presented.
    if (!skipped_) SDL_RenderPresent(renderer_);
}

// Call it between drawFrame() and present(), as SDL does not keep the back buffer's contents after
// presenting.
bool SdlRenderBackend::saveScreenshot(const std::filesystem::path& file) {
    if (skipped_) {  // nothing was drawn this frame: draw it to read it
        std::vector<CommandInfo> infos;
        for (const Command& c : commands_) infos.push_back(c.info);
        drawResolved(infos, {clips_[0].x1, clips_[0].y1});
        // The frame has now been drawn, so present() has to show it.
        skipped_ = false;
    }
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        Log::error(std::string("screenshot: no output size: ") + SDL_GetError());
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    if (!ok) Log::error(std::string("screenshot: cannot read pixels: ") + SDL_GetError());
    // The image library is asked for only once there are pixels to write. Each failure clears ok
    // instead of returning, so the surface is freed on every path from here.
    const ImageFunctions* img = ok ? MediaLibraries::image() : nullptr;
    if (ok && !img) {
        Log::error(file.string() + ": cannot write pictures without SDL2_image");
        ok = false;
    }
    if (ok && img->IMG_SavePNG(s, file.string().c_str()) != 0) {
        Log::error(file.string() + ": " + IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
