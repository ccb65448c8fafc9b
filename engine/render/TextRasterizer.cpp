#include "engine/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/MediaLibraries.h"
#include "engine/core/Split.h"
#include "engine/render/FontChain.h"

namespace engine {

namespace {

constexpr int kProbeSize = 16;
constexpr std::uint32_t kReplacement = 0xFFFD;

// Decodes one code point at `i`, advancing it; malformed bytes read as U+FFFD.
std::uint32_t next(const std::string& s, std::size_t& i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
        ++i;
        return kReplacement;
    }
    std::uint32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    i += static_cast<std::size_t>(len);
    return cp;
}

// Characters that read as part of whatever they follow.
bool follows(std::uint32_t cp) {
    if (cp < 0x80) return !((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9'));
    return (cp >= 0x0300 && cp <= 0x036F) ||                  // combining diacritics
           cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E3A) ||  // Thai vowel and tone marks
           (cp >= 0x0E47 && cp <= 0x0E4E) ||                  //
           (cp >= 0x0900 && cp <= 0x0903) ||                  // Devanagari signs and vowel marks
           (cp >= 0x093A && cp <= 0x094F) || (cp >= 0x0951 && cp <= 0x0957) || cp == 0x0962 || cp == 0x0963 ||
           cp == 0x00A0 || cp == 0x2026 || (cp >= 0x2000 && cp <= 0x206F) ||  // spaces, joiners, dashes, quotes
           (cp >= 0xFE00 && cp <= 0xFE0F);                                    // variation selectors
}

// The alpha of every pixel of `run` onto `dst` at (x, y), keeping the larger: all text is
// white, so where glyph edges of neighbouring runs meet neither darkens the other.
void mergeAlpha(SDL_Surface* dst, SDL_Surface* run, int x, int y) {
    SDL_Surface* src = SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!src) return;
    for (int row = 0; row < src->h; ++row) {
        const int dy = y + row;
        if (dy < 0 || dy >= dst->h) continue;
        const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + row * src->pitch);
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
        for (int col = 0; col < src->w; ++col) {
            const int dx = x + col;
            if (dx < 0 || dx >= dst->w) continue;
            const Uint32 a = std::max(s[col] >> 24, d[dx] >> 24);
            d[dx] = (a << 24) | 0x00FFFFFFu;
        }
    }
    SDL_FreeSurface(src);
}

}  // namespace

TextRasterizer::TextRasterizer() : ttf_(MediaLibraries::text()) {}

TextRasterizer::~TextRasterizer() {
    for (auto& [key, f] : fonts_) ttf_->TTF_CloseFont(f);
}

void TextRasterizer::syncChain() {
    if (generation_ == FontChain::generation()) return;
    // The chain changed (another primary font, another Han face): what is open may not match.
    for (auto& [key, f] : fonts_) ttf_->TTF_CloseFont(f);
    fonts_.clear();
    failed_.clear();
    FontChain::faces();
    generation_ = FontChain::generation();
}

TTF_Font* TextRasterizer::font(int face, int pixelSize) {
    if (auto it = fonts_.find({face, pixelSize}); it != fonts_.end()) return it->second;
    const auto& faces = FontChain::faces();
    if (!ttf_ || face < 0 || face >= static_cast<int>(faces.size()) || failed_[face]) return nullptr;
    const FontChain::Face& f = faces[static_cast<std::size_t>(face)];
    TTF_Font* font = ttf_->TTF_OpenFontIndex(f.file.string().c_str(), pixelSize, f.index);
    if (!font) {
        Log::error(f.file.string() + ": " + TTF_GetError());
        failed_[face] = true;
        return nullptr;
    }
    if (!f.script.empty()) ttf_->TTF_SetFontScriptName(font, f.script.c_str());
    fonts_[{face, pixelSize}] = font;
    return font;
}

TTF_Font* TextRasterizer::probe(int face) {
    // A font of any size answers which glyphs it has; use one already open when there is one.
    auto it = fonts_.lower_bound({face, 0});
    if (it != fonts_.end() && it->first.first == face) return it->second;
    return font(face, kProbeSize);
}

bool TextRasterizer::provides(int face, std::uint32_t codePoint) {
    syncChain();
    TTF_Font* f = probe(face);
    return f && ttf_->TTF_GlyphIsProvided32(f, codePoint);
}

int TextRasterizer::facesOpened() const {
    std::set<int> faces;
    for (const auto& [key, f] : fonts_) faces.insert(key.first);
    return static_cast<int>(faces.size());
}

std::vector<TextRasterizer::Run> TextRasterizer::runs(const std::string& line) {
    syncChain();
    const int count = static_cast<int>(FontChain::faces().size());
    std::vector<Run> out;
    static std::set<std::uint32_t> reported;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t start = i;
        const std::uint32_t cp = next(line, i);
        int face = -1;
        if (!out.empty() && follows(cp) && provides(out.back().face, cp)) face = out.back().face;
        for (int k = 0; face < 0 && k < count; ++k)
            if (provides(k, cp)) face = k;
        if (face < 0) {
            if (reported.insert(cp).second) {
                char buf[48];
                std::snprintf(buf, sizeof buf, "no font draws U+%04X", static_cast<unsigned>(cp));
                Log::info(buf);
            }
            face = out.empty() ? 0 : out.back().face;
        }
        if (out.empty() || out.back().face != face) out.push_back({face, ""});
        out.back().text.append(line, start, i - start);
    }
    return out;
}

// How tall a run stands above and below its baseline. Fonts drawn without shaping (Latin,
// CJK, symbols) are measured by the glyphs in the run, so a CJK font's roomy line box does not
// push its text off centre next to the primary font; shaped scripts keep their font's box,
// since their marks reach wherever the shaping puts them.
std::pair<int, int> TextRasterizer::extent(int face, TTF_Font* f, const std::string& text) {
    if (!FontChain::faces()[static_cast<std::size_t>(face)].script.empty())
        return {ttf_->TTF_FontAscent(f), -ttf_->TTF_FontDescent(f)};
    int top = 0, bottom = 0;
    for (std::size_t i = 0; i < text.size();) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (ttf_->TTF_GlyphMetrics32(f, next(text, i), &minx, &maxx, &miny, &maxy, &advance) == 0) {
            top = std::max(top, maxy);
            bottom = std::max(bottom, -miny);
        }
    }
    return {top, bottom};
}

TextRasterizer::LineBox TextRasterizer::lineBox(const std::vector<Run>& runs, int pixelSize) {
    LineBox box;
    if (TTF_Font* primary = font(0, pixelSize)) {
        box.ascent = ttf_->TTF_FontAscent(primary);
        box.descent = -ttf_->TTF_FontDescent(primary);
    }
    for (const Run& r : runs) {
        TTF_Font* f = font(r.face, pixelSize);
        if (!f) continue;
        const auto [top, bottom] = extent(r.face, f, r.text);
        box.ascent = std::max(box.ascent, top);
        box.descent = std::max(box.descent, bottom);
        int w = 0, h = 0;
        if (ttf_->TTF_SizeUTF8(f, r.text.c_str(), &w, &h) == 0) box.width += w;
    }
    return box;
}

Vec2 TextRasterizer::measure(const std::string& utf8, int pixelSize) {
    int width = 0, height = 0;
    for (const auto& line : split(utf8, '\n')) {
        const LineBox box = lineBox(runs(line), pixelSize);
        width = std::max(width, box.width);
        height += box.ascent + box.descent;
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

SDL_Surface* TextRasterizer::render(const std::string& utf8, int pixelSize) {
    if (utf8.empty()) return nullptr;
    const Vec2 size = measure(utf8, pixelSize);
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0x00FFFFFFu);
    int y = 0;
    for (const auto& text : split(utf8, '\n')) {
        const auto lineRuns = runs(text);
        const LineBox box = lineBox(lineRuns, pixelSize);
        int x = (width - box.width) / 2;
        for (const Run& r : lineRuns) {
            TTF_Font* f = font(r.face, pixelSize);
            if (!f) continue;
            SDL_Surface* s = ttf_->TTF_RenderUTF8_Blended(f, r.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!s) continue;
            // SDL_ttf puts the baseline at the font's ascent from the top of the run's picture.
            mergeAlpha(out, s, x, y + box.ascent - ttf_->TTF_FontAscent(f));
            x += s->w;
            SDL_FreeSurface(s);
        }
        y += box.ascent + box.descent;
    }
    return out;
}

}  // namespace engine
