#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/Screen.h"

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

std::vector<std::string> splitLines(const std::string& s) {
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == '\n')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// Breaks a word wider than the box between characters.
void breakWord(const std::string& word, float width, float px, std::vector<std::string>& lines) {
    std::string line;
    for (std::size_t i = 0; i < word.size();) {
        std::size_t n = codePointLength(word, i);
        std::string next = line + word.substr(i, n);
        if (!line.empty() && Text::measure(next, px) > width) {
            lines.push_back(line);
            line = word.substr(i, n);
        } else {
            line = next;
        }
        i += n;
    }
    if (!line.empty()) lines.push_back(line);
}

// Word-wraps one paragraph to `width` pixels.
void wrapParagraph(const std::string& para, float width, float px, std::vector<std::string>& lines) {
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
        if (Text::measure(word, px) <= width) {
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
        for (const std::string& para : splitLines(text)) {
            if (wrap && width > 0)
                wrapParagraph(para, width, px, out.lines);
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
        c.shrink != shrinkToFit || c.minFactor != minSizeFactor) {
        c = Cached{text, r.w, r.h, px, wrap, shrinkToFit, minSizeFactor, layout(r.w, r.h, px)};
    }
    const Layout& l = c.layout;
    float pitch = l.pixelSize * kLineSpacing;
    float blockHeight = l.pixelSize + pitch * static_cast<float>(l.lines.size() - 1);
    float top = static_cast<float>(Screen::height()) - (r.y + r.h) + (r.h - blockHeight) * 0.5f;
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        if (l.lines[i].empty()) continue;
        ScreenItem item;
        item.isText = true;
        item.text.text = l.lines[i];
        item.text.pixelSize = l.pixelSize;
        item.text.color = color;
        item.text.align = static_cast<int>(alignment);
        item.text.width = r.w;
        item.text.position = {r.x, top + pitch * static_cast<float>(i)};
        out.screen.push_back(std::move(item));
    }
}

}  // namespace engine
