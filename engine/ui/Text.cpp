#include "engine/ui/Text.h"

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

}  // namespace

void Text::setMeasureHook(MeasureHook h) { hook() = std::move(h); }

float Text::measure(const std::string& s, float pixelSize) {
    if (hook()) return hook()(s, pixelSize);
    return 0.55f * pixelSize * static_cast<float>(characters(s));
}

void Text::emit(DrawList& out, const Rect& r, float canvasScale) {
    if (text.empty() || color.a <= 0) return;
    ScreenItem item;
    item.isText = true;
    item.text.text = text;
    item.text.pixelSize = fontSize * canvasScale;
    item.text.color = color;
    item.text.align = static_cast<int>(alignment);
    item.text.width = r.w;
    float top = static_cast<float>(Screen::height()) - (r.y + r.h);
    item.text.position = {r.x, top + (r.h - item.text.pixelSize) * 0.5f};
    out.screen.push_back(std::move(item));
}

}  // namespace engine
