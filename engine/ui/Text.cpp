#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Split.h"
#include "engine/render/Screen.h"
#include "engine/ui/ThaiWordBreaks.h"

namespace engine {

namespace {

Text::MeasureHook& hook() {
    static Text::MeasureHook h;
    return h;
}

// Code points, so accented letters in the translations count once.
std::size_t characters(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Byte length of the code point starting at s[i].
std::size_t codePointLength(const std::string& s, std::size_t i) {
    std::size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

// The code point starting at s[i] (a malformed byte reads as itself).
char32_t codePointAt(const std::string& s, std::size_t i, std::size_t n) {
    auto b = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k])); };
    if (n == 2) return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    if (n == 3) return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    if (n == 4) return (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
    return b(0);
}

// Marks drawn on or beside the character before them (accents, vowel signs, tone marks,
// variation selectors), in the scripts our texts are written in.
bool isCombiningMark(char32_t c) {
    struct Range {
        char32_t from, to;
    };
    static constexpr Range marks[] = {
        {0x0300, 0x036F},   {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2}, {0x05C4, 0x05C5},
        {0x05C7, 0x05C7},   {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670}, {0x06D6, 0x06DC}, {0x06DF, 0x06E4},
        {0x06E7, 0x06E8},   {0x06EA, 0x06ED}, {0x0900, 0x0903}, {0x093A, 0x093C}, {0x093E, 0x094F}, {0x0951, 0x0957},
        {0x0962, 0x0963},   {0x0981, 0x0983}, {0x09BC, 0x09BC}, {0x09BE, 0x09CD}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A},
        {0x0E47, 0x0E4E},   {0x0EB1, 0x0EB1}, {0x0EB4, 0x0EBC}, {0x0EC8, 0x0ECE}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
        {0x200C, 0x200D},   {0x20D0, 0x20FF}, {0x302A, 0x302F}, {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
        {0xE0100, 0xE01EF},
    };
    for (const Range& r : marks)
        if (c >= r.from && c <= r.to) return true;
    return false;
}

// Characters that belong to the syllable after them: the Thai and Lao vowels written before
// their consonant, a zero-width joiner, and the Devanagari virama that joins two consonants.
bool bindsToNext(char32_t c) {
    return (c >= 0x0E40 && c <= 0x0E44) || (c >= 0x0EC0 && c <= 0x0EC4) || c == 0x200D || c == 0x094D;
}

// Thai vowels and signs that are written after their syllable as letters of their own; a line
// never starts with one.
bool bindsToPrevious(char32_t c) { return c == 0x0E30 || c == 0x0E32 || c == 0x0E33 || c == 0x0E45 || c == 0x0E46; }

// Splits a word into the pieces a line may break between: a character with the marks that
// sit on it, a leading vowel with the consonant it is written before; with `thaiWords`, a
// word that holds Thai breaks only between its Thai words as well.
std::vector<std::string> unbreakablePieces(const std::string& word, bool thaiWords) {
    std::vector<std::size_t> starts;  // byte offset of each code point
    std::u32string points;
    for (std::size_t i = 0; i < word.size(); i += codePointLength(word, i)) {
        starts.push_back(i);
        points.push_back(codePointAt(word, i, codePointLength(word, i)));
    }
    std::vector<bool> breakBefore(points.size(), false);
    for (std::size_t k = 1; k < points.size(); ++k)
        breakBefore[k] = !isCombiningMark(points[k]) && !bindsToPrevious(points[k]) && !bindsToNext(points[k - 1]);
    if (thaiWords && std::any_of(points.begin(), points.end(), ThaiWordBreaks::isThai)) {
        if (auto words = ThaiWordBreaks::between(points)) {
            std::vector<bool> wordEnd(points.size(), false);
            for (std::size_t k : *words) wordEnd[k] = true;
            for (std::size_t k = 1; k < points.size(); ++k) breakBefore[k] = breakBefore[k] && wordEnd[k];
        }
    }
    std::vector<std::string> pieces;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const std::size_t end = k + 1 < points.size() ? starts[k + 1] : word.size();
        std::string point = word.substr(starts[k], end - starts[k]);
        if (k == 0 || breakBefore[k])
            pieces.push_back(std::move(point));
        else
            pieces.back() += point;
    }
    return pieces;
}

// Breaks a word wider than the box between characters, never inside a syllable's cluster,
// and in Thai between words; a single Thai word wider than the box breaks between its
// clusters.
void breakWord(const std::string& word, float width, float px, std::vector<std::string>& lines) {
    std::vector<std::string> pieces;
    for (std::string& w : unbreakablePieces(word, true)) {
        if (Text::measure(w, px) <= width) {
            pieces.push_back(std::move(w));
            continue;
        }
        for (std::string& c : unbreakablePieces(w, false)) pieces.push_back(std::move(c));
    }
    std::string line;
    for (const std::string& piece : pieces) {
        std::string next = line + piece;
        if (!line.empty() && Text::measure(next, px) > width) {
            lines.push_back(line);
            line = piece;
        } else {
            line = next;
        }
    }
    if (!line.empty()) lines.push_back(line);
}

// Word-wraps one paragraph to `width` pixels; a word wider than that is broken when
// `breakLong`, else kept whole on its own line.
void wrapParagraph(const std::string& para, float width, float px, bool breakLong, std::vector<std::string>& lines) {
    std::string line;
    std::size_t i = 0;
    bool any = false;
    while (i <= para.size()) {
        std::size_t sp = para.find(' ', i);
        if (sp == std::string::npos) sp = para.size();
        std::string word = para.substr(i, sp - i);
        i = sp + 1;
        if (word.empty()) continue;
        any = true;
        std::string joined = line.empty() ? word : line + ' ' + word;
        if (Text::measure(joined, px) <= width) {
            line = joined;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        if (!breakLong || Text::measure(word, px) <= width) {
            line = word;
        } else {
            breakWord(word, width, px, lines);
            // The tail of a broken word starts the next line.
            line = lines.back();
            lines.pop_back();
        }
    }
    if (!line.empty() || !any) lines.push_back(line);
}

}  // namespace

void Text::setMeasureHook(MeasureHook h) { hook() = std::move(h); }

float Text::measure(const std::string& s, float pixelSize) {
    if (hook()) return hook()(s, pixelSize);
    return 0.55f * pixelSize * static_cast<float>(characters(s));
}

Text::Layout Text::layout(float width, float height, float pixelSize) const {
    Layout out;
    float px = pixelSize;
    const float smallest = pixelSize * std::min(1.0f, minSizeFactor);
    while (true) {
        out.lines.clear();
        out.pixelSize = px;
        bool widthFits = true;
        for (const std::string& para : split(text, '\n')) {
            if (wrap && width > 0)
                wrapParagraph(para, width, px, breakLongWords, out.lines);
            else
                out.lines.push_back(para);
        }
        for (const std::string& l : out.lines)
            if (measure(l, px) > width + 0.5f) widthFits = false;
        float blockHeight = px * (1 + kLineSpacing * static_cast<float>(out.lines.size() - 1));
        bool fits = widthFits && (height <= 0 || blockHeight <= height + 0.5f);
        if (fits || !shrinkToFit || px <= smallest) return out;
        px = std::max(smallest, px * 0.92f);
    }
}

void Text::emit(DrawList& out, const Rect& r, float canvasScale, Mirror) {
    if (text.empty() || color.a <= 0) return;
    float px = fontSize * canvasScale;
    Cached& c = cache_;
    if (c.text != text || c.width != r.w || c.height != r.h || c.pixelSize != px || c.wrap != wrap ||
        c.breakLong != breakLongWords || c.shrink != shrinkToFit || c.minFactor != minSizeFactor) {
        c = Cached{text, r.w, r.h, px, wrap, breakLongWords, shrinkToFit, minSizeFactor, layout(r.w, r.h, px)};
    }
    const Layout& l = c.layout;
    float pitch = l.pixelSize * kLineSpacing;
    float blockHeight = l.pixelSize + pitch * static_cast<float>(l.lines.size() - 1);
    float top = static_cast<float>(Screen::height()) - (r.y + r.h) + (r.h - blockHeight) * 0.5f;
    int clip = -1;
    if (cutAtBox) {
        clip = static_cast<int>(out.screenClips.size());
        out.screenClips.push_back({r.x, static_cast<float>(Screen::height()) - (r.y + r.h), r.w, r.h});
    }
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        if (l.lines[i].empty()) continue;
        ScreenItem item;
        item.isText = true;
        item.text.text = l.lines[i];
        item.text.pixelSize = l.pixelSize;
        item.text.color = color;
        item.text.align = static_cast<int>(alignment);
        if (cutAtBox && measure(l.lines[i], l.pixelSize) > r.w) item.text.align = static_cast<int>(TextAlign::Right);
        item.clip = clip;
        item.text.width = r.w;
        item.text.position = {r.x, top + pitch * static_cast<float>(i)};
        out.screen.push_back(std::move(item));
    }
}

}  // namespace engine
