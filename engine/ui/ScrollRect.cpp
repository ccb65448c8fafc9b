/*
 * Slides a content rectangle under a viewport by drag, by inertia or to a requested position. All
 * three go through moveBy, which turns window pixels into canvas units and clamps, then
 * notifyIfMoved, which calls listeners only on a change. Drag events set velocity_, and lateUpdate
 * spends it once dragging_ is false.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

RectTransform* ScrollRect::view() const {
    if (viewport) return viewport.get();
    return getComponent<RectTransform>();
}

namespace {

// How far (pixels) the content may move along one axis: [lo, hi] for its offset from the
// viewport's low edge, where 0 puts the content's low edge at the viewport's.
void range(float contentSize, float viewSize, float& lo, float& hi) {
    // Content 1000 wide in a 400 view gives [-600, 0]; content 300 wide gives [0, 0], which pins
    // it to the low edge.
    lo = std::min(0.0f, viewSize - contentSize);
    hi = 0;
}

}  // namespace

Vec2 ScrollRect::normalizedPosition() const {
    RectTransform* v = view();
    if (!content || !v) return {};
    Rect c = content->screenRect(), r = v->screenRect();
    Vec2 out;
    float spanX = c.w - r.w, spanY = c.h - r.h;
    // With the view at x 100, 400 wide, and content at -200, 1000 wide, this is 300 / 600 = 0.5.
    // Content that fits reads 0, which also avoids dividing by zero.
    out.x = spanX > 0 ? std::clamp((r.x - c.x) / spanX, 0.0f, 1.0f) : 0.0f;
    out.y = spanY > 0 ? std::clamp((r.y - c.y) / spanY, 0.0f, 1.0f) : 0.0f;
    return out;
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
    RectTransform* v = view();
    if (!content || !v) return;
    Rect c = content->screenRect(), r = v->screenRect();
    Vec2 move;
    if (c.w > r.w) move.x = (r.x - std::clamp(p.x, 0.0f, 1.0f) * (c.w - r.w)) - c.x;
    if (c.h > r.h) move.y = (r.y - std::clamp(p.y, 0.0f, 1.0f) * (c.h - r.h)) - c.y;
    moveBy(move);
    notifyIfMoved();
}

// The result is measured after clamp(), so callers can tell how much of the request an edge
// swallowed.
Vec2 ScrollRect::moveBy(Vec2 pixels) {
    if (!content) return {};
    if (!horizontal) pixels.x = 0;
    if (!vertical) pixels.y = 0;
    Vec2 ppu = content->pixelsPerUnit();
    Vec2 before = content->anchoredPosition;
    if (ppu.x != 0) content->anchoredPosition.x += pixels.x / ppu.x;
    if (ppu.y != 0) content->anchoredPosition.y += pixels.y / ppu.y;
    clamp();
    Vec2 moved = content->anchoredPosition - before;
    return {moved.x * ppu.x, moved.y * ppu.y};
}

void ScrollRect::clamp() {
    RectTransform* v = view();
    if (!content || !v) return;
    // Read after moveBy has shifted the content, so the correction starts from its new place.
    Rect c = content->screenRect(), r = v->screenRect();
    Vec2 ppu = content->pixelsPerUnit();
    float lo, hi;
    if (horizontal && ppu.x != 0) {
        range(c.w, r.w, lo, hi);
        float offset = c.x - r.x;
        float fixed = std::clamp(offset, lo, hi);
        content->anchoredPosition.x += (fixed - offset) / ppu.x;
    }
    if (vertical && ppu.y != 0) {
        range(c.h, r.h, lo, hi);
        float offset = c.y - r.y;
        float fixed = std::clamp(offset, lo, hi);
        content->anchoredPosition.y += (fixed - offset) / ppu.y;
    }
}

void ScrollRect::notifyIfMoved() {
    Vec2 now = normalizedPosition();
    if (now == lastReported_) return;
    // Stored before the listeners run, so one that sets the same position again does not recurse.
    lastReported_ = now;
    onValueChanged.invoke(now);
}

void ScrollRect::onBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = {};
    lastReported_ = normalizedPosition();
}

void ScrollRect::onDrag(const PointerEvent& e) {
    if (!dragging_) return;
    draggedThisFrame_ = true;
    Vec2 moved = moveBy(e.delta);
    float dt = Time::unscaledDeltaTime();
    // Uses the clamped movement, so dragging against an edge builds up no speed.
    if (dt > 0) velocity_ = moved / dt;
    notifyIfMoved();
}

void ScrollRect::onEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::lateUpdate() {
    if (dragging_) {
        if (!draggedThisFrame_) velocity_ = {};  // a finger held still throws nothing
        draggedThisFrame_ = false;
        return;
    }
    float dt = Time::unscaledDeltaTime();
    if (!inertia || dt <= 0 || velocity_.sqrLength() < 1.0f) {
        velocity_ = {};
        return;
    }
    Vec2 want = velocity_ * dt;
    Vec2 moved = moveBy(want);
    // Hitting an edge stops the motion along that axis.
    if (std::fabs(moved.x - want.x) > 0.01f) velocity_.x = 0;
    if (std::fabs(moved.y - want.y) > 0.01f) velocity_.y = 0;
    // Raising to dt makes the slowdown independent of frame rate: two 0.5 s steps multiply to the
    // same factor as one of 1 s.
    velocity_ *= std::pow(decelerationRate, dt);
    notifyIfMoved();
}

}  // namespace engine
