/*
 * Keeps a list of the cameras that exist and turns a camera's position, size and viewport
 * rectangle into point conversions and a view for drawing. The constructor and destructor maintain
 * the list that main() searches, while allCameras() asks the scenes instead. Conversions go
 * through a mapping rebuilt on each call, so they follow the current position and window size.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"

namespace engine {

// Built on first use and never freed, so a camera destroyed while the program exits can still take
// itself off the list.
std::vector<Camera*>& Camera::registry() {
    static auto* cameras = new std::vector<Camera*>;
    return *cameras;
}

Camera::Camera() { registry().push_back(this); }

Camera::~Camera() { std::erase(registry(), this); }

Camera* Camera::main() {
    for (Camera* c : registry())
        if (c->enabled() && c->gameObject().activeInHierarchy() && c->gameObject().compareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Scene* s : {&SceneManager::persistent(), &SceneManager::active()})
        for (Camera* c : s->findObjectsOfType<Camera>())
            if (c->enabled()) out.push_back(c);
    // Stable, so cameras of equal depth keep the order they were found in, the persistent scene's
    // first.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

const std::string& Camera::name() const { return gameObject().name; }

ViewMapping Camera::mapping() const {
    return ViewMapping::make(transform().position().xy(), orthographicSize, rect,
                             {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

float Camera::aspect() const {
    ViewMapping m = mapping();
    return m.pixels.h > 0 ? m.pixels.w / m.pixels.h : 1.0f;
}

// Depth is added to the camera's own z: with the camera at z -10, a point 10 in front lands at z
// 0.
Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    Vec2 w = mapping().pixelsToWorld(screen.xy());
    return {w.x, w.y, transform().position().z + screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec2 p = mapping().worldToPixels(world.xy());
    return {p.x, p.y, world.z - transform().position().z};
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    Vec2 v = mapping().worldToViewport(world.xy());
    return {v.x, v.y, world.z - transform().position().z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
    Vec2 w = mapping().viewportToWorld(viewport.xy());
    return {w.x, w.y, transform().position().z + viewport.z};
}

CameraView Camera::view() const {
    CameraView v;
    v.name = name();
    // drawOffset is added here but not in mapping(), so point conversions ignore it.
    v.center = transform().position().xy() + drawOffset;
    v.orthographicSize = orthographicSize;
    v.viewport = rect;
    v.clear = backgroundColor;
    v.clearFirst = clearFlags == CameraClearFlags::SolidColor;
    v.depth = depth;
    return v;
}

}  // namespace engine
