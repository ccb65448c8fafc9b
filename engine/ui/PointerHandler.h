#pragma once
// What the EventSystem tells interface components about a pointer (a touch, or the mouse).
// Press events (down, up, click) go to the nearest component on the hit object or its
// parents that takes presses; drag events to the nearest that takes drags, so a button inside
// a scroll view is pressed while the view scrolls.
#include "engine/core/Vec.h"

namespace engine {

class GameObject;

struct PointerEvent {
    int pointerId = -1;  // finger id, -1 for the hovering mouse
    Vec2 position;       // window pixels, origin bottom-left
    Vec2 delta;          // since the last event for this pointer
    Vec2 pressPosition;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool takesPresses() const { return false; }
    virtual bool takesDrags() const { return false; }
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
};

}  // namespace engine
