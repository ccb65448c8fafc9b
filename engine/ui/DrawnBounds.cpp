/*
 * Walks an element's subtree and grows one rectangle around each enabled graphic found, leaving
 * the result empty when nothing is drawn.
 */
#include "engine/ui/DrawnBounds.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
void addDrawn(const Transform& t, std::optional<Rect>& covered) {
    // Returning here skips the whole subtree, so an object's own flag is enough below the starting
    // element; parents above that element are not looked at.
    if (!t.gameObject().activeSelf()) return;
    const auto* graphic = t.gameObject().getComponent<Graphic>();
    if (const auto* rect = t.gameObject().getComponent<RectTransform>(); rect && graphic && graphic->enabled()) {
        covered = covered ? united(*covered, rect->screenRect()) : rect->screenRect();
    }
    for (const Transform* c : t.children()) addDrawn(*c, covered);
}
}  // namespace

Rect united(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    // Spans 0..10 and 5..25 give x 0 and width 25.
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

std::optional<Rect> drawnScreenRect(const Transform& element) {
    std::optional<Rect> covered;
    addDrawn(element, covered);
    return covered;
}

}  // namespace engine
