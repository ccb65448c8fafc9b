#pragma once
// A line of text in its rectangle, aligned horizontally and centred vertically. The backend
// renders it with SDL2_ttf; layout here measures with a hook that defaults to 0.55 x size per
// character (the packaged font's average advance).
#include <functional>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlign { Left = -1, Center = 0, Right = 1 };

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 24;  // canvas units
    TextAlign alignment = TextAlign::Center;

    void setText(std::string s) { text = std::move(s); }
    // Width of `s` at `pixelSize` in pixels; the backend may install an exact measure.
    using MeasureHook = std::function<float(const std::string& s, float pixelSize)>;
    static void setMeasureHook(MeasureHook hook);
    static float measure(const std::string& s, float pixelSize);
    // Width of this text in canvas units.
    float preferredWidth() const { return measure(text, fontSize); }

    void emit(DrawList& out, const Rect& screenRect, float canvasScale) override;
};

}  // namespace engine
