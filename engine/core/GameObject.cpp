/*
 * Keeps a cached active state for each object of the hierarchy and tells the scene which
 * components to activate or deactivate when it changes. A change first refreshes the flags of the
 * whole subtree, then walks it again to run the hooks.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::refreshHierarchyActive() {
    const Transform* p = transform_.parent();
    hierarchyActive_ = active_ && (!p || p->gameObject().hierarchyActive_);
    for (Transform* c : transform_.children()) c->gameObject().refreshHierarchyActive();
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    bool was = activeInHierarchy();
    active_ = active;
    // The whole subtree knows its new state before any enable or disable hook runs.
    refreshHierarchyActive();
    propagateActive(was);
}

void GameObject::hierarchyChanged(bool wasActive) {
    refreshHierarchyActive();
    // With its own flag off, the object was inactive before the move and still is.
    if (active_) propagateActive(wasActive);
}

void GameObject::propagateActive(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    if (now)
        scene_->activateComponents(*this);
    else
        scene_->deactivateComponents(*this);
    // Walks a copy, since hooks may change the child list.
    for (Transform* c : std::vector<Transform*>(transform_.children())) {
        GameObject& child = c->gameObject();
        if (child.active_) child.propagateActive(wasActive);
    }
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    // Announced last, because awake may run at once and needs the owner pointer and the component
    // list.
    scene_->componentAttached(ref);
}

}  // namespace engine
