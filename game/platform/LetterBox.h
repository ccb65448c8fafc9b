#pragma once
// Fits the scene's cameras to an aspect-ratio range: between 4:3 and 21:9 the view fills the
// window; a wider window gets bars left and right, a taller one bars top and bottom. It refits
// whenever the window changes to a new aspect ratio and then raises `_event` with the fitted
// size in pixels (the scene's listeners set the interface scaler's reference resolution).
// Cameras named "ExceptionCamera" keep their viewport.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vec.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace canopy {

class LetterBox : public engine::Component {
public:
    static inline const engine::Vec2 baseRatio{16, 9};
    static inline const engine::Vec2 minRatio{4, 3};
    static inline const engine::Vec2 maxRatio{21, 9};
    float f_minRatio = 0, f_maxRatio = 0;
    engine::Vec2 screenRatio{};
    std::vector<engine::Ref<engine::Camera>> cameraArray;
    // Interface canvases that share the cameras' fitted rectangle.
    std::vector<engine::Ref<engine::Canvas>> canvases;
    using RatioEvent = engine::UiEvent<engine::Vec2>;
    RatioEvent _event;

    struct Fit {
        engine::Rect viewport;  // normalised, origin bottom-left
        engine::Vec2 fitted;    // pixels
    };
    // The fitting of a window of w x h pixels.
    static Fit fitFor(float w, float h);

    void awake() override;
    void update() override;
    void setupLetterBox();

private:
    bool camerasFound_ = false;
};

}  // namespace canopy
