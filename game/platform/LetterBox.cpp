/*
 * Watches the window size on each frame and, when the shape changes, computes one centred
 * rectangle and gives it to the cameras and canvases before raising the event.
 */
#include "game/platform/LetterBox.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace canopy {

// A 2800 x 900 window has ratio 3.11, above 21:9 (2.33), so d is 0.75: the view starts at 0.125,
// is 0.75 wide and measures 2100 x 900 pixels. A 900 x 1200 window gives e = 0.5625 and 900 x 675
// pixels.
LetterBox::Fit LetterBox::fitFor(float w, float h) {
    const float lo = minRatio.x / minRatio.y, hi = maxRatio.x / maxRatio.y;
    float r = h > 0 ? w / h : 1;
    if (r > hi) {
        float d = hi / r;
        return {{(1 - d) / 2, 0, d, 1}, {hi * h, h}};
    }
    if (r < lo) {
        float e = r / lo;
        return {{0, (1 - e) / 2, 1, e}, {w, w / lo}};
    }
    return {{0, 0, 1, 1}, {w, h}};
}

void LetterBox::awake() {
    f_minRatio = minRatio.x / minRatio.y;
    f_maxRatio = maxRatio.x / maxRatio.y;
}

void LetterBox::update() {
    engine::Vec2 now{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    bool sizeChanged = !(now == screenRatio);
    // Ratios compared as fractions: w1 * h2 against w2 * h1.
    bool ratioChanged = std::fabs(now.x * screenRatio.y - screenRatio.x * now.y) > 0.5f;
    // Before the first fit screenRatio is zero and both products are 0, so the test for y == 0 is
    // what starts it. Going from 1280 x 720 to 1920 x 1080 changes no ratio and does not refit.
    if (sizeChanged && (ratioChanged || screenRatio.y == 0)) setupLetterBox();
}

void LetterBox::setupLetterBox() {
    if (!camerasFound_) {
        camerasFound_ = true;
        for (engine::Camera* c : engine::Camera::allCameras()) cameraArray.emplace_back(c);
    }
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    Fit fit = fitFor(w, h);
    for (auto& c : cameraArray)
        if (c && c->name() != "ExceptionCamera") c->rect = fit.viewport;
    for (auto& c : canvases)
        if (c) c->viewport = fit.viewport;
    screenRatio = {w, h};
    _event.invoke(fit.fitted);
}

}  // namespace canopy
