#pragma once
// What the main menu's builders add to UiBuilder: the cream lettering on wood and green, a
// picture that takes touches, and left-aligned text.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace canopy {

constexpr engine::Color kCream{1.0f, 0.96f, 0.84f, 1};

inline engine::Image& touchable(engine::Image& image) {
    image.raycastTarget = true;
    return image;
}

inline engine::Text& leftAligned(engine::Text& text) {
    text.alignment = engine::TextAlign::Left;
    return text;
}

}  // namespace canopy
