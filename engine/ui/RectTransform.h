#pragma once
// Layout of an interface element, in the usual canvas model: the anchors pick a region of the
// parent's rectangle (fractions, (0,0) bottom-left), sizeDelta adds to that region's size,
// anchoredPosition moves the pivot from the anchors' reference point, and the object's
// Transform scale scales the element and its children about the pivot. Units are canvas
// units (reference pixels); the canvas scale turns them into window pixels. Sibling index
// (the Transform's child order) is draw order: later siblings draw on top and win hit tests.
//
// The root canvas's own rectangle is its viewport (the whole window unless letterboxed).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};

    // The object's RectTransform, added when it has none.
    static RectTransform& ensure(GameObject& object);

    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    Vec3 localScale() const;
    void setLocalScale(Vec3 s);

    // The element's rectangle relative to its pivot, in canvas units (x, y = bottom-left).
    Rect rect() const;
    // The element's rectangle in window pixels, origin bottom-left, after every scale.
    Rect screenRect() const;
    bool containsScreenPoint(Vec2 windowPixel) const { return screenRect().contains(windowPixel); }
    // Window pixels per canvas unit of this element's anchoredPosition (parents' scales and
    // the canvas scale together).
    Vec2 pixelsPerUnit() const;

    // Root canvas above (or on) this object, or null.
    Canvas* canvas() const;
    RectTransform* parentRect() const;

    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();

    // Window-pixel mapping of this element's own space (its parent's units).
    struct Geometry {
        Rect rect;                             // in the parent's units
        float sx = 1, sy = 1, tx = 0, ty = 0;  // maps those units to window pixels
        Vec2 apply(Vec2 p) const { return {p.x * sx + tx, p.y * sy + ty}; }
    };
    Geometry geometry() const;
    // The window-pixel rectangle a geometry covers (what screenRect() gives).
    static Rect screenRectOf(const Geometry& g);
};

}  // namespace engine
