/*
 * Builds the textured quad for a rectangle and appends it to the screen list, after cutting it to
 * the filled part and turning the texture ranges for mirroring.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/Screen.h"

namespace engine {

DrawItem screenQuad(const Rect& r, Color c, TextureId texture, float u0, float u1, float v0, float v1) {
    float h = static_cast<float>(Screen::height());
    // Flips y: in a window 720 high, a rectangle at y 100 with height 50 has its top at 570 and
    // its bottom at 620.
    float top = h - (r.y + r.h), bottom = h - r.y;
    DrawItem item;
    item.texture = texture;
    item.vertices = {
        Vertex{{r.x, top}, c, {u0, v0}},
        Vertex{{r.x + r.w, top}, c, {u1, v0}},
        Vertex{{r.x + r.w, bottom}, c, {u1, v1}},
        Vertex{{r.x, bottom}, c, {u0, v1}},
    };
    item.indices = {0, 1, 2, 0, 2, 3};
    return item;
}

void Image::emit(DrawList& out, const Rect& screenRect, float, Mirror mirror) {
    Rect r = screenRect;
    float u0 = 0, u1 = 1;
    if (fill == ImageFill::Horizontal) {
        float k = std::clamp(fillAmount, 0.0f, 1.0f);
        if (k <= 0) return;
        // Mirrored, the filled part is the right one on screen.
        if (mirror.x) r.x += r.w * (1 - k);
        r.w *= k;
        // The texture is cut along with the quad, so the picture is uncovered, not squeezed. Width
        // 200 at 0.25 draws 50 pixels with u 0..0.25; mirrored, it starts 150 pixels further
        // right.
        u1 = k;
    }
    if (color.a <= 0 || r.w <= 0 || r.h <= 0) return;
    if (mirror.x) std::swap(u0, u1);
    float v0 = mirror.y ? 1.0f : 0.0f, v1 = mirror.y ? 0.0f : 1.0f;
    ScreenItem item;
    item.shape = screenQuad(r, color, sprite.texture, u0, u1, v0, v1);
    out.screen.push_back(std::move(item));
}

}  // namespace engine
