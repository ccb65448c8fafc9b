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

namespace {
// A turn of an element about its pivot, in window pixels with y up.
struct Turn {
    Vec2 pivot;
    float degrees;
};

// The turns that place an element: its own rotation and those of the elements above it up to
// the canvas, innermost first. The layout itself is drawn upright; each turn then spins what
// lies inside the element about the element's pivot. A mirrored parent spins it the other way.
// Exact where the scales are the same both ways, as interface scales are.
std::vector<Turn> turnsOf(const RectTransform& r) {
    std::vector<Turn> turns;
    // The root canvas is the window itself: it has no parent element and is never turned.
    for (const RectTransform* e = &r; e; e = e->parentRect()) {
        const RectTransform* parent = e->parentRect();
        float degrees = e->transform().localRotation();
        if (!parent || degrees == 0) continue;
        RectTransform::Geometry g = e->geometry(), pg = parent->geometry();
        Vec2 pivot = g.apply({g.rect.x + g.rect.w * e->pivot.x, g.rect.y + g.rect.h * e->pivot.y});
        if ((pg.sx < 0) != (pg.sy < 0)) degrees = -degrees;
        turns.push_back({pivot, degrees});
    }
    return turns;
}

// Spins the shapes of items [first, end) by the turns; screen items have y down.
void turn(DrawList& out, std::size_t first, const std::vector<Turn>& turns) {
    const float h = static_cast<float>(Screen::height());
    for (std::size_t i = first; i < out.screen.size(); ++i) {
        if (out.screen[i].isText) continue;
        for (Vertex& v : out.screen[i].shape.vertices) {
            Vec2 p{v.position.x, h - v.position.y};
            for (const Turn& t : turns) p = t.pivot + rotateDegrees(p - t.pivot, t.degrees);
            v.position = {p.x, h - p.y};
        }
    }
}
}  // namespace

void Canvas::emitTree(DrawList& out) const {
    float scale = scaleFactor();
    const std::size_t first = out.screen.size();
    forEachGraphic([&](Graphic& g, RectTransform& r) {
        RectTransform::Geometry geo = r.geometry();
        std::size_t first = out.screen.size();
        g.emit(out, RectTransform::screenRectOf(geo), scale, {geo.sx < 0, geo.sy < 0});
        if (out.screen.size() == first) return;
        std::vector<Turn> turns = turnsOf(r);
        if (!turns.empty()) turn(out, first, turns);
    });
    // A canvas narrower or lower than the window (letterboxed) keeps what hangs over its
    // edges (a scrolled map, a sliding panel) off the bars.
    if (out.screen.size() == first || (viewport.x <= 0 && viewport.y <= 0 && viewport.w >= 1 && viewport.h >= 1))
        return;
    Rect px = pixelRect();
    const Rect own{px.x, static_cast<float>(Screen::height()) - px.y - px.h, px.w, px.h};
    const int clip = static_cast<int>(out.screenClips.size());
    out.screenClips.push_back(own);
    for (std::size_t i = first; i < out.screen.size(); ++i) {
        int& c = out.screen[i].clip;
        if (c < 0 || c == clip) {
            c = clip;
            continue;
        }
        // An item with a clip of its own (a text cut at its box) keeps what lies in both.
        Rect& r = out.screenClips[static_cast<std::size_t>(c)];
        const float x0 = std::max(r.x, own.x), y0 = std::max(r.y, own.y);
        const float x1 = std::min(r.x + r.w, own.x + own.w), y1 = std::min(r.y + r.h, own.y + own.h);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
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
