#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/Screen.h"

namespace engine {

DrawItem screenQuad(const Rect& r, Color c, TextureId texture, float u0, float u1) {
    float h = static_cast<float>(Screen::height());
    float top = h - (r.y + r.h), bottom = h - r.y;
    DrawItem item;
    item.texture = texture;
    item.vertices = {
        Vertex{{r.x, top}, c, {u0, 0}},
        Vertex{{r.x + r.w, top}, c, {u1, 0}},
        Vertex{{r.x + r.w, bottom}, c, {u1, 1}},
        Vertex{{r.x, bottom}, c, {u0, 1}},
    };
    item.indices = {0, 1, 2, 0, 2, 3};
    return item;
}

void Image::emit(DrawList& out, const Rect& screenRect, float) {
    Rect r = screenRect;
    float u1 = 1;
    if (fill == ImageFill::Horizontal) {
        float k = std::clamp(fillAmount, 0.0f, 1.0f);
        if (k <= 0) return;
        r.w *= k;
        u1 = k;
    }
    if (color.a <= 0 || r.w <= 0 || r.h <= 0) return;
    ScreenItem item;
    item.shape = screenQuad(r, color, sprite.texture, 0, u1);
    out.screen.push_back(std::move(item));
}

}  // namespace engine
