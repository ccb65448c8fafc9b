/*
 * Computes where an element lies from its anchors, pivot, size and scale. geometry() recurses up
 * through the parent rectangles to the root canvas and returns an unscaled rectangle with the
 * scale and offset that map it to window pixels; the other measurements are read from that result.
 * Nothing is cached, so a change to a parent shows in the next call, at the cost of walking the
 * chain each time.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform& RectTransform::ensure(GameObject& object) {
    if (auto* r = object.getComponent<RectTransform>()) return *r;
    return object.addComponent<RectTransform>();
}

Vec3 RectTransform::localScale() const { return transform().localScale(); }
void RectTransform::setLocalScale(Vec3 s) { transform().setLocalScale(s); }

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    // The walk goes on to the top, so the outermost canvas wins over nested ones.
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) found = c;
    return found;
}

RectTransform::Geometry RectTransform::geometry() const {
    Geometry g;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    RectTransform* parent = parentRect();
    // A canvas without a parent rectangle fills its viewport and ignores its own anchors, pivot
    // and local scale. Dividing by the scale gives its size in canvas units: 2560 pixels at scale
    // 2 are 1280 units.
    if (!parent && gameObject().getComponent<Canvas>()) {
        const Canvas& canvas = *gameObject().getComponent<Canvas>();
        float s = canvas.scaleFactor();
        Rect px = canvas.pixelRect();
        g.rect = {0, 0, px.w / s, px.h / s};
        g.sx = g.sy = s;
        g.tx = px.x;
        g.ty = px.y;
        return g;
    }
    Geometry pg;
    // Without a parent rectangle the element is laid out against the whole window.
    Rect pr{0, 0, w, h};
    if (parent) {
        pg = parent->geometry();
        pr = pg.rect;
    }
    Vec2 aMin{pr.x + pr.w * anchorMin.x, pr.y + pr.h * anchorMin.y};
    Vec2 aMax{pr.x + pr.w * anchorMax.x, pr.y + pr.h * anchorMax.y};
    Vec2 span = aMax - aMin;
    // sizeDelta is added to the anchor span: in a parent 100 wide, anchors 0 and 1 with -20 give
    // 80. With pivot 0.5 the pivot point is at 50 and the rectangle starts at 10.
    Vec2 size = span + sizeDelta;
    Vec2 pivotPoint{aMin.x + span.x * pivot.x + anchoredPosition.x, aMin.y + span.y * pivot.y + anchoredPosition.y};
    g.rect = {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
    // Scale about the pivot, then the parent's mapping.
    Vec3 s = localScale();
    float lsx = s.x, lsy = s.y;
    // The offset keeps the pivot point in place: at 50 with scale 2 it is -50, and 50 * 2 - 50 is
    // 50 again.
    float ltx = pivotPoint.x - pivotPoint.x * lsx, lty = pivotPoint.y - pivotPoint.y * lsy;
    g.sx = pg.sx * lsx;
    g.sy = pg.sy * lsy;
    g.tx = pg.sx * ltx + pg.tx;
    g.ty = pg.sy * lty + pg.ty;
    return g;
}

Rect RectTransform::rect() const {
    Geometry g = geometry();
    // Relative to the pivot and before scaling, so with pivot 0.5 and width 80 x is -40.
    return {-pivot.x * g.rect.w, -pivot.y * g.rect.h, g.rect.w, g.rect.h};
}

Rect RectTransform::screenRect() const { return screenRectOf(geometry()); }

Rect RectTransform::screenRectOf(const Geometry& g) {
    Vec2 a = g.apply({g.rect.x, g.rect.y});
    Vec2 b = g.apply({g.rect.x + g.rect.w, g.rect.y + g.rect.h});
    // A negative scale swaps the corners; taking the smaller and larger values keeps width and
    // height from going negative.
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

Vec2 RectTransform::pixelsPerUnit() const {
    RectTransform* parent = parentRect();
    if (!parent) return {1, 1};
    // The parent's scale is used because anchoredPosition and sizeDelta are in the parent's units;
    // the element's own scale does not count.
    Geometry pg = parent->geometry();
    return {pg.sx, pg.sy};
}

int RectTransform::siblingIndex() const { return transform().siblingIndex(); }
void RectTransform::setSiblingIndex(int index) { transform().setSiblingIndex(index); }
void RectTransform::setAsLastSibling() { transform().setAsLastSibling(); }
void RectTransform::setAsFirstSibling() { transform().setAsFirstSibling(); }

}  // namespace engine
