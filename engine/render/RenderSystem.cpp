/*
 * Turns the live scenes into one flat draw list per frame and hands it to the installed backend.
 * renderFrame refills a single static list each time, so a reference from lastFrame shows the new
 * contents after the next frame. World items stay in submission order here; worldDrawOrder sorts
 * indices over them without moving them.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <numeric>

#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Screen.h"

namespace engine {

std::unique_ptr<RenderBackend> RenderSystem::backend_;
DrawList RenderSystem::frame_;

namespace {

// An inactive object ends the walk for its whole subtree, while a disabled drawable skips only
// itself and its children are still visited.
void collectScreenUnder(const Transform& t, DrawList& out, const RenderContext& context) {
    const GameObject& o = t.gameObject();
    if (!o.activeSelf()) return;
    for (const auto& c : o.components())
        if (auto* d = dynamic_cast<Drawable*>(c.get()); d && d->enabled() && d->drawsOnScreen())
            d->collectScreen(out, context);
    for (const Transform* child : t.children()) collectScreenUnder(*child, out, context);
}

}  // namespace

void RenderSystem::collect(DrawList& out, const RenderContext& context) {
    out.clear();
    Scene* scenes[2] = {&SceneManager::persistent(), &SceneManager::active()};

    std::vector<Camera*> cameras;
    for (Scene* s : scenes)
        for (Camera* c : s->findObjectsOfType<Camera>())
            if (c->enabled()) cameras.push_back(c);
    // Depths 1, 0, 1 become 0, 1, 1, the two equal cameras keeping their scene order.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* c : cameras) out.cameras.push_back(c->view());

    for (Scene* s : scenes)
        for (Drawable* d : s->findObjectsOfType<Drawable>())
            if (d->enabled()) d->collectWorld(out, context);

    // Depth-first from each root so a canvas's children draw in sibling order after it.
    for (Scene* s : scenes)
        for (const Transform* root : s->roots())
            if (!root->gameObject().destroyRequested()) collectScreenUnder(*root, out, context);
}

void RenderSystem::renderFrame(const std::vector<ScreenItem>& overlay) {
    RenderContext context;
    context.windowPixels = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    collect(frame_, context);
    // Must follow collect, which clears the list; appended last, the overlay lands above the
    // scenes' screen items.
    frame_.screen.insert(frame_.screen.end(), overlay.begin(), overlay.end());
    backend().drawFrame(frame_, context.windowPixels);
}

// Items with (layer, order) of (1,0), (0,5), (0,2), (0,5) give indices 2, 1, 3, 0.
std::vector<std::size_t> RenderSystem::worldDrawOrder(const DrawList& list) {
    std::vector<std::size_t> order(list.world.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const DrawItem& x = list.world[a];
        const DrawItem& y = list.world[b];
        if (x.sortingLayer != y.sortingLayer) return x.sortingLayer < y.sortingLayer;
        return x.order < y.order;
    });
    return order;
}

RenderBackend& RenderSystem::backend() {
    if (!backend_) backend_ = std::make_unique<NullRenderBackend>();
    return *backend_;
}

// Destroys the previous backend, so references obtained from backend() dangle afterwards. Passing
// null makes the next backend() call create a Null one.
void RenderSystem::setBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }

}  // namespace engine
