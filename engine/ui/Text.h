#pragma once
// Text in its rectangle, aligned horizontally and centred vertically as a block of lines. It
// breaks at explicit line breaks and, when `wrap` is on, between words where a line would run
// past the box (a word wider than the box breaks between characters, as scripts without
// spaces need, but never before a combining mark nor after a Thai leading vowel). When the lines still do not fit,
// `shrinkToFit` lowers the size step by step down to `minSizeFactor` of fontSize. The backend renders each line with
// SDL2_ttf; layout here measures with a hook that defaults to 0.55 x size per character (the packaged font's average
// advance).
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlign { Left = -1, Center = 0, Right = 1 };

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 24;  // canvas units
    TextAlign alignment = TextAlign::Center;
    bool wrap = true;
    // A word wider than the box breaks between characters; off, it stays whole and the text
    // shrinks to fit it (labels of a single word).
    bool breakLongWords = true;
    bool shrinkToFit = true;
    float minSizeFactor = 0.5f;
    // Nothing is drawn outside the box; a line wider than the box shows its end (a text
    // field, where typing goes). With wrap and shrinkToFit off: one line that scrolls.
    bool cutAtBox = false;
    static constexpr float kLineSpacing = 1.18f;  // line pitch in font sizes

    void setText(std::string s) { text = std::move(s); }
    // Width of `s` at `pixelSize` in pixels; the backend may install an exact measure.
    using MeasureHook = std::function<float(const std::string& s, float pixelSize)>;
    static void setMeasureHook(MeasureHook hook);
    static float measure(const std::string& s, float pixelSize);
    // Width of this text in canvas units.
    float preferredWidth() const { return measure(text, fontSize); }

    struct Layout {
        std::vector<std::string> lines;
        float pixelSize = 0;
    };
    // How the text falls into a box of `width` x `height` pixels at `pixelSize`.
    Layout layout(float width, float height, float pixelSize) const;

    void emit(DrawList& out, const Rect& screenRect, float canvasScale, Mirror mirror) override;

private:
    // The last layout, kept while nothing it depends on changes (measuring is not free).
    struct Cached {
        std::string text;
        float width = -1, height = -1, pixelSize = -1;
        bool wrap = false, breakLong = false, shrink = false;
        float minFactor = 0;
        Layout layout;
    };
    Cached cache_;
};

}  // namespace engine
