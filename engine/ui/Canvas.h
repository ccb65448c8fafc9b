#pragma once
// The root of an interface tree. The renderer visits screen drawables root by root; the first
// canvas it reaches in a frame draws every root canvas, ordered by sortingOrder (ties keep the
// renderer's order), so a pop-up canvas with a higher order covers the stage interface wherever
// its object sits. Within a canvas, elements draw depth-first in sibling order. Canvases below
// another canvas's object are drawn as part of that tree.
#include <functional>
#include <vector>

#include "engine/render/Drawable.h"

namespace engine {

class Graphic;
class RectTransform;

class Canvas : public Drawable {
public:
    int sortingOrder = 0;
    // The part of the window the canvas covers, normalised with the origin bottom-left: the
    // whole window unless a letterbox narrows it to the cameras' fitted rectangle.
    Rect viewport{0, 0, 1, 1};
    // The viewport in window pixels.
    Rect pixelRect() const;

    bool drawsOnScreen() const override { return true; }
    void collectScreen(DrawList& out, const RenderContext& context) override;

    // Window pixels per canvas unit (from a CanvasScaler on this object, else 1).
    float scaleFactor() const;
    // Draws this canvas's own tree.
    void emitTree(DrawList& out) const;
    // Calls f for every shown graphic of this tree in draw order.
    void forEachGraphic(const std::function<void(Graphic&, RectTransform&)>& f) const;

    // Enabled root canvases of the persistent and the active scene, in draw order.
    static std::vector<Canvas*> drawOrder();

    Canvas();
    ~Canvas() override;
};

}  // namespace engine
