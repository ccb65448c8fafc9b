#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().active_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    bool was = activeInHierarchy();
    active_ = active;
    propagateActive(was);
}

void GameObject::hierarchyChanged(bool wasActive) {
    if (active_) propagateActive(wasActive);
}

void GameObject::propagateActive(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    if (now)
        scene_->activateComponents(*this);
    else
        scene_->deactivateComponents(*this);
    for (Transform* c : std::vector<Transform*>(transform_.children())) {
        GameObject& child = c->gameObject();
        if (child.active_) child.propagateActive(wasActive);
    }
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_->componentAttached(ref);
}

}  // namespace engine
