#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Every canvas in creation order; looking canvases up by walking every object each frame
// would cost a type test per component of the whole scene.
std::vector<Canvas*>& registry() {
    static auto* list = new std::vector<Canvas*>;
    return *list;
}

bool insideAnotherCanvas(const Canvas& c) {
    for (const Transform* p = c.transform().parent(); p; p = p->parent())
        if (p->gameObject().getComponent<Canvas>()) return true;
    return false;
}

// Root canvases in scene order: the persistent scene's roots first, then the active scene's,
// each in sibling order.
std::vector<Canvas*> rootCanvases() {
    struct Entry {
        Canvas* canvas;
        int scene, root;
    };
    std::vector<Entry> found;
    for (Canvas* c : registry()) {
        const GameObject& o = c->gameObject();
        if (!c->alive() || !c->enabled() || o.destroyRequested() || !o.activeInHierarchy() || insideAnotherCanvas(*c))
            continue;
        const Transform* root = &c->transform();
        while (root->parent()) root = root->parent();
        int scene = &o.scene() == &SceneManager::persistent() ? 0 : 1;
        found.push_back({c, scene, root->siblingIndex()});
    }
    std::stable_sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        return a.scene != b.scene ? a.scene < b.scene : a.root < b.root;
    });
    std::vector<Canvas*> out;
    for (const Entry& e : found) out.push_back(e.canvas);
    return out;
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
    std::vector<Canvas*> out = rootCanvases();
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

Canvas::Canvas() { registry().push_back(this); }

Canvas::~Canvas() { std::erase(registry(), this); }

Rect Canvas::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {viewport.x * w, viewport.y * h, viewport.w * w, viewport.h * h};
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
    forEachGraphic([&](Graphic& g, RectTransform& r) {
        RectTransform::Geometry geo = r.geometry();
        g.emit(out, RectTransform::screenRectOf(geo), scale, {geo.sx < 0, geo.sy < 0});
    });
}

void Canvas::collectScreen(DrawList& out, const RenderContext&) {
    auto order = drawOrder();
    if (order.empty()) return;
    // The renderer reaches canvases in its own order; the first of those draws them all.
    std::vector<Canvas*> visit = rootCanvases();
    // Nested canvases were drawn with their root's tree.
    if (visit.empty() || visit.front() != this) return;
    for (Canvas* c : order) c->emitTree(out);
}

}  // namespace engine
