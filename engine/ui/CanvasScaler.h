#pragma once
// Scales a canvas with the window: reference resolution 1280x720, matching width and height
// by the logarithmic average weighted by matchWidthOrHeight (0 = width only, 1 = height
// only), so a window twice as wide and twice as tall scales by 2 and a different aspect ratio
// scales by the geometric blend of the two ratios.
#include "engine/core/Component.h"
#include "engine/core/Vec.h"

namespace engine {

class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;

    // For the current size of the canvas on this object (the whole window without one).
    float scaleFactor() const;
    static float scaleFor(Vec2 screen, Vec2 reference, float match);
};

}  // namespace engine
