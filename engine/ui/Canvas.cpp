#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

void findCanvases(const Transform& t, std::vector<Canvas*>& out) {
    const GameObject& o = t.gameObject();
    if (!o.activeSelf() || o.destroyRequested()) return;
    if (auto* c = o.getComponent<Canvas>(); c && c->enabled()) {
        out.push_back(c);
        return;  // nested canvases draw with this one
    }
    for (const Transform* child : t.children()) findCanvases(*child, out);
}

void walk(const Transform& t, const std::function<void(Graphic&, RectTransform&)>& f) {
    const GameObject& o = t.gameObject();
    if (!o.activeSelf()) return;
    if (auto* rect = o.getComponent<RectTransform>())
        for (const auto& c : o.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) f(*g, *rect);
    for (const Transform* child : t.children()) walk(*child, f);
}

}  // namespace

std::vector<Canvas*> Canvas::drawOrder() {
    std::vector<Canvas*> out;
    for (Scene* s : {&SceneManager::persistent(), &SceneManager::active()})
        for (const Transform* root : s->roots()) findCanvases(*root, out);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

float Canvas::scaleFactor() const {
    auto* scaler = getComponent<CanvasScaler>();
    return scaler ? scaler->scaleFactor() : 1.0f;
}

void Canvas::forEachGraphic(const std::function<void(Graphic&, RectTransform&)>& f) const {
    if (!gameObject().activeInHierarchy()) return;
    walk(transform(), f);
}

void Canvas::emitTree(DrawList& out) const {
    float scale = scaleFactor();
    forEachGraphic([&](Graphic& g, RectTransform& r) { g.emit(out, r.screenRect(), scale); });
}

void Canvas::collectScreen(DrawList& out, const RenderContext&) {
    auto order = drawOrder();
    if (order.empty()) return;
    // The renderer reaches canvases in its own order; the first of those draws them all.
    std::vector<Canvas*> visit;
    for (Scene* s : {&SceneManager::persistent(), &SceneManager::active()})
        for (const Transform* root : s->roots()) findCanvases(*root, visit);
    // Nested canvases were drawn with their root's tree.
    if (visit.empty() || visit.front() != this) return;
    for (Canvas* c : order) c->emitTree(out);
}

}  // namespace engine
