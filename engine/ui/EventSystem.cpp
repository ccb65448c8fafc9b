/*
 * Turns the frame's touches into enter, exit, down, drag, up and click calls on interface
 * components. A hit test finds the topmost graphic, and a walk up its parents finds the component
 * that takes the event. What a touch pressed and may drag is fixed when it begins and kept per
 * finger until it ends, so later events reach the same components even after the pointer has left
 * them. The hovering mouse has a separate record and is handled last, once the touches are done.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Never destroyed: scenes held in other statics may still be torn down at exit, after this
// list would otherwise be gone.
std::vector<EventSystem*>& instances() {
    static auto* list = new std::vector<EventSystem*>;
    return *list;
}

PointerHandler* handlerOf(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

// The nearest enabled component on the object or its parents that takes presses (or drags).
Component* findHandler(GameObject* hit, bool drags) {
    // The walk starts at the hit object itself. A disabled handler is passed over, so the press
    // can reach one further up.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && c->isActiveAndEnabled() && (drags ? h->takesDrags() : h->takesPresses())) return c.get();
        }
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() { return instances().empty() ? nullptr : instances().back(); }

void EventSystem::onEnable() {
    // Removing first keeps one entry per system and moves a re-enabled one to the back, where
    // current() looks.
    std::erase(instances(), this);
    instances().push_back(this);
}

void EventSystem::onDisable() { std::erase(instances(), this); }

EventSystem::~EventSystem() { std::erase(instances(), this); }

std::vector<GameObject*> EventSystem::raycastAll(Vec2 p) {
    std::vector<GameObject*> hits;
    for (Canvas* c : Canvas::drawOrder())
        c->forEachGraphic([&](Graphic& g, RectTransform& r) {
            if (g.raycastTarget && r.containsScreenPoint(p)) hits.push_back(&g.gameObject());
        });
    // Graphics were gathered in draw order, back to front; reversed, the one drawn last comes
    // first, which is what raycast() returns.
    std::reverse(hits.begin(), hits.end());
    // An object with several hit graphics in a row is listed once.
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    return hits;
}

GameObject* EventSystem::raycast(Vec2 p) {
    auto hits = raycastAll(p);
    return hits.empty() ? nullptr : hits.front();
}

Component* EventSystem::pressTargetAt(Vec2 p) { return findHandler(raycast(p), false); }

bool EventSystem::isPointerOverGameObject(int pointerId) const {
    // A finger id that is not among the current touches counts as not over the interface.
    if (pointerId < 0) return raycast(Input::mousePosition()) != nullptr;
    for (const Touch& t : Input::touches())
        if (t.fingerId == pointerId) return raycast(t.position) != nullptr;
    return false;
}

void EventSystem::setHover(Pointer& p, Component* handler, const PointerEvent& e) {
    // An unchanged handler gets no calls, so moving between children of one button causes no exit
    // and enter.
    if (p.hover.get() == handler) return;
    if (auto* old = handlerOf(p.hover.get())) old->onPointerExit(e);
    p.hover.reset(handler);
    if (auto* now = handlerOf(handler)) now->onPointerEnter(e);
}

void EventSystem::release(Pointer& p, const PointerEvent& e, GameObject* hit, bool allowClick) {
    // The order is end of drag, up, click, then exit.
    if (p.dragging)
        if (auto* d = handlerOf(p.drag.get())) d->onEndDrag(e);
    Component* pressed = p.press.get();
    if (auto* h = handlerOf(pressed)) {
        h->onPointerUp(e);
        // A click needs a release over the pressed handler and no drag in between. p.press is
        // tested again because onPointerUp has run since it was read.
        if (allowClick && p.clickable && findHandler(hit, false) == pressed && p.press) h->onPointerClick(e);
    }
    setHover(p, nullptr, e);
}

void EventSystem::update() {
    std::vector<Touch> touches = Input::touches();
    std::vector<int> seen;
    for (const Touch& t : touches) {
        seen.push_back(t.fingerId);
        Pointer& p = pointers_[t.fingerId];
        GameObject* hit = raycast(t.position);
        PointerEvent e;
        e.pointerId = t.fingerId;
        e.position = t.position;
        e.delta = t.deltaPosition;

        if (t.phase == TouchPhase::Began) {
            // A finger id can be used again, so nothing from an earlier press may remain.
            p = Pointer{};
            p.pressPosition = t.position;
            p.last = t.position;
            e.pressPosition = t.position;
            setHover(p, findHandler(hit, false), e);
            Component* press = findHandler(hit, false);
            p.press.reset(press);
            p.drag.reset(findHandler(hit, true));
            p.clickable = press != nullptr;
            // A press on a graphic without a handler selects the graphic's own object; a press on
            // nothing stores null.
            selected_.reset(press ? &press->gameObject() : hit);
            if (auto* h = handlerOf(press)) h->onPointerDown(e);
            continue;
        }
        e.pressPosition = p.pressPosition;
        // Measured from the position this system last handled, which replaces the delta taken from
        // the touch.
        e.delta = t.position - p.last;
        p.last = t.position;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            release(p, e, hit, t.phase == TouchPhase::Ended);
            pointers_.erase(t.fingerId);
            continue;
        }
        setHover(p, findHandler(hit, false), e);
        // The distance is in a straight line from the press point: 6 pixels across and 8 up make
        // 10 and start the drag. The same frame then also sends onDrag if the pointer moved.
        if (p.drag && !p.dragging && Vec2::distance(t.position, p.pressPosition) >= kDragThreshold) {
            p.dragging = true;
            p.clickable = false;
            if (auto* d = handlerOf(p.drag.get())) d->onBeginDrag(e);
        }
        if (p.dragging && !(e.delta == Vec2{}))
            if (auto* d = handlerOf(p.drag.get())) d->onDrag(e);
    }
    // Pointers that vanished without an end (input reset) are released without a click.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
            PointerEvent e;
            e.pointerId = it->first;
            e.position = it->second.last;
            release(it->second, e, nullptr, false);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }

    // The hovering mouse is tested again only when it moved or a touch just ended; a hit test
    // walks every interface element, too much to repeat for a pointer standing still.
    PointerEvent m;
    m.position = Input::mousePosition();
    // hadTouches_ must be read before the next line overwrites it; it gives one more test in the
    // first frame without touches.
    bool recheck = !touches.empty() || !(m.position == lastMouse_) || hadTouches_;
    hadTouches_ = !touches.empty();
    lastMouse_ = m.position;
    // While a touch is down the mouse hovers over nothing, so a handler is not entered by both
    // pointers.
    if (recheck) setHover(mouse_, touches.empty() ? findHandler(raycast(m.position), false) : nullptr, m);
}

}  // namespace engine
