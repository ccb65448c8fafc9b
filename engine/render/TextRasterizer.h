#pragma once
// Turns UTF-8 text into pixels with SDL_ttf and the fonts of FontChain. SDL_ttf draws with
// one font at a time, so the text is split into runs by font: each character goes to the
// first font of the chain that has a glyph for it (TTF_GlyphIsProvided32), except that
// spaces, punctuation and combining marks stay with the run they follow when its font has
// them. Runs are drawn one after another on a shared baseline in a line box no smaller than
// the primary font's; lines break at '\n' and are centred. Fonts are opened per size on first use, the large ones only
// when a character needs them. The owner keeps SDL_ttf initialised while this exists.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vec.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {
struct TextFunctions;
}
struct SDL_Surface;

namespace engine {

class TextRasterizer {
public:
    struct Run {
        int face = 0;  // index into FontChain::faces()
        std::string text;
    };

    // Draws through SDL2_ttf, opened on first use (MediaLibraries); without it there are no
    // fonts and every text is empty.
    TextRasterizer();
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // White text on transparent pixels (tinted when drawn); null for empty text or when no
    // font opens. The caller frees it.
    SDL_Surface* render(const std::string& utf8, int pixelSize);
    // Size in pixels of what render() would make.
    Vec2 measure(const std::string& utf8, int pixelSize);
    // One line's runs.
    std::vector<Run> runs(const std::string& line);
    // Whether a face has a glyph for a code point (opens the face's coverage probe).
    bool provides(int face, std::uint32_t codePoint);
    // Faces opened so far, for any size.
    int facesOpened() const;

private:
    struct LineBox {
        int width = 0, ascent = 0, descent = 0;
    };
    LineBox lineBox(const std::vector<Run>& runs, int pixelSize);
    std::pair<int, int> extent(int face, TTF_Font* f, const std::string& text);
    void syncChain();
    TTF_Font* font(int face, int pixelSize);
    TTF_Font* probe(int face);
    const TextFunctions* ttf_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;  // (face, size)
    std::map<int, bool> failed_;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
