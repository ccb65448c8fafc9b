#pragma once
// A scroll view: dragging moves the content RectTransform inside the viewport (this object's
// RectTransform unless set), clamped so the content never leaves a gap at either end (content
// narrower than the viewport stays at its left edge). After a release the content keeps its
// velocity and slows down (decelerationRate is the part of the speed left after one second),
// stopping at an edge. normalizedPosition is 0 at the left end and 1 at the right end (and 0
// bottom .. 1 top vertically); onValueChanged reports it whenever the content moves.
// Runs on unscaled time: menus scroll while the game is paused.
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = false;
    bool inertia = true;
    float decelerationRate = 0.135f;
    UiEvent<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }
    Vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    bool takesDrags() const override { return true; }
    void onBeginDrag(const PointerEvent&) override;
    void onDrag(const PointerEvent&) override;
    void onEndDrag(const PointerEvent&) override;
    void lateUpdate() override;

private:
    RectTransform* view() const;
    // Moves the content by a window-pixel offset, clamped; returns the offset applied.
    Vec2 moveBy(Vec2 pixels);
    void clamp();
    void notifyIfMoved();
    Vec2 velocity_;  // window pixels per second
    bool dragging_ = false;
    bool draggedThisFrame_ = false;
    Vec2 lastReported_{-1, -1};
};

}  // namespace engine
