/*
 * Turns the size of the canvas, or of the window when there is none, into one scale by blending
 * the width and height ratios as logarithms.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::scaleFactor() const {
    Vec2 size{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (auto* canvas = getComponent<Canvas>()) {
        Rect r = canvas->pixelRect();
        size = {r.w, r.h};
    }
    return scaleFor(size, referenceResolution, matchWidthOrHeight);
}

float CanvasScaler::scaleFor(Vec2 screen, Vec2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    match = std::clamp(match, 0.0f, 1.0f);
    // With 2560x720 against 1280x720 the logarithms are 1 and 0, so match 0.5 gives 2^0.5, about
    // 1.41.
    float logW = std::log2(screen.x / reference.x);
    float logH = std::log2(screen.y / reference.y);
    return std::exp2(logW + (logH - logW) * match);
}

}  // namespace engine
