#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() { clear(); }

GameObject& Scene::createObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *owned;
    objects_.push_back(std::move(owned));
    roots_.push_back(&o.transform_);
    if (parent) o.transform_.setParent(parent, false);
    return o;
}

GameObject& Scene::instantiate(const Prefab& prefab, Vec3 position, float rotation, Transform* parent) {
    BuildScope scope(*this);
    GameObject& root = createObject(prefab.name);
    if (prefab.build) prefab.build(root);
    root.transform().setLocalPosition(position);
    root.transform().setLocalRotation(rotation);
    if (parent) root.transform().setParent(parent, true);
    return root;
}

void Scene::componentAttached(Component& c) {
    hooksChanged();
    startPending_ = true;
    if (!c.gameObject().activeInHierarchy()) return;
    if (buildDepth_ > 0)
        pendingAwake_.emplace_back(&c);
    else
        awakeAndEnable(c);
}

void Scene::awakeAndEnable(Component& c) {
    if (!c.alive()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    if (c.enabled_ && !c.enabledCalled_ && c.gameObject().activeInHierarchy()) {
        c.enabledCalled_ = true;
        cameOn(c);
        c.onEnable();
    }
}

void Scene::endBuild() {
    if (--buildDepth_ > 0) return;
    // Awakes may add components or objects; those are appended and handled in this loop.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i].get();
        if (c && c->gameObject().activeInHierarchy()) awakeAndEnable(*c);
    }
    pendingAwake_.clear();
}

void Scene::activateComponents(GameObject& o) {
    startPending_ = true;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (buildDepth_ > 0 && !c.awoken_)
            pendingAwake_.emplace_back(&c);
        else
            awakeAndEnable(c);
    }
}

void Scene::deactivateComponents(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        sequences_.stopOwner(c);
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.onDisable();
        }
    }
}

void Scene::destroy(GameObject& object) {
    if (object.destroyRequested_ || !object.alive()) return;
    markDestroy(object);
    hasPendingDestroy_ = true;
}

void Scene::markDestroy(GameObject& o) {
    o.destroyRequested_ = true;
    for (auto& c : o.components_) {
        if (c->destroyRequested_) continue;
        c->destroyRequested_ = true;
        c->onDestroyRequested();
    }
    for (Transform* t : o.transform_.children()) markDestroy(t->gameObject());
}

void Scene::unmarkDestroy(GameObject& o) {
    o.destroyRequested_ = false;
    for (auto& c : o.components_) c->destroyRequested_ = false;
    for (Transform* t : o.transform_.children()) unmarkDestroy(t->gameObject());
}

void Scene::destroy(Component& component) {
    if (component.destroyRequested_ || !component.alive()) return;
    component.destroyRequested_ = true;
    component.onDestroyRequested();
    pendingComponentDestroy_.emplace_back(&component);
    hasPendingDestroy_ = true;
}

void Scene::destroyNow(GameObject& o) {
    if (!o.alive()) return;
    dropFromHooks([&o](const Component& c) { return c.gameObject_ == &o; });
    bool active = o.activeInHierarchy();
    std::vector<Transform*> before = o.transform_.children();
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        sequences_.stopOwner(c);
        if (active && c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.onDisable();
        }
        if (c.awoken_) c.onDestroy();
    }
    // onDestroy may have detached children to save them; those survive.
    for (Transform* t : before) {
        GameObject& child = t->gameObject();
        if (child.transform_.parent() == &o.transform_)
            destroyNow(child);
        else
            unmarkDestroy(child);
    }
    if (o.transform_.parent_) {
        auto& sib = o.transform_.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &o.transform_), sib.end());
        o.transform_.parent_ = nullptr;
        o.transform_.changed();
    } else {
        removeRoot(o.transform_);
    }
    for (auto& c : o.components_) c->markDead();
    o.markDead();
}

void Scene::flushDestroyed() {
    for (int round = 0; hasPendingDestroy_ && round < 16; ++round) {
        hasPendingDestroy_ = false;
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            GameObject& o = c->gameObject();
            sequences_.stopOwner(*c);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
            if (c->awoken_) c->onDestroy();
            c->markDead();
            auto it =
                std::find_if(o.components_.begin(), o.components_.end(), [c](const auto& p) { return p.get() == c; });
            dropFromHooks([c](const Component& listed) { return &listed == c; });
            if (it != o.components_.end()) o.components_.erase(it);
        }
        std::size_t n = objects_.size();
        for (std::size_t i = 0; i < n; ++i) {
            GameObject& o = *objects_[i];
            // A child whose parent is also going is handled through its parent.
            if (!o.destroyRequested_ || !o.alive()) continue;
            Transform* p = o.transform_.parent();
            if (p && p->gameObject().destroyRequested_) continue;
            destroyNow(o);
        }
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->alive(); }),
                       objects_.end());
    }
}

void Scene::forEachObject(const std::function<void(GameObject&)>& f) const {
    std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n && i < objects_.size(); ++i)
        if (objects_[i]->alive()) f(*objects_[i]);
}

GameObject* Scene::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->alive() && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->alive() && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->alive() && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

void Scene::removeRoot(Transform& t) { roots_.erase(std::remove(roots_.begin(), roots_.end(), &t), roots_.end()); }

namespace {
template <class F>
void forEachActiveComponent(const std::vector<std::unique_ptr<GameObject>>& objects, F&& f) {
    // Index loops: handlers may create objects (visited next frame) or request destruction.
    std::size_t n = objects.size();
    for (std::size_t i = 0; i < n; ++i) {
        GameObject& o = *objects[i];
        if (!o.alive() || !o.activeInHierarchy()) continue;
        const auto& comps = o.components();
        std::size_t m = comps.size();
        for (std::size_t j = 0; j < m && j < comps.size(); ++j) f(*comps[j]);
    }
}
}  // namespace

// One per-frame hook. The scene keeps, per hook, the components that could run it (alive,
// active, enabled, started, overriding it) in the order of the full walk (objects, then their
// components), and rebuilds that list when one more comes on: a scene often holds far more
// inactive objects (hidden panels, pooled effects) than running ones, and walking past them
// every frame cost more than the hooks that run.
// A component switched back on during the pass runs in it when it comes later in the walk, so
// the rest of the list is then taken again. Components added or started during the pass run
// from the next frame on, as they did not start yet.
template <bool Component::*Skip>
bool Scene::collectHook(std::vector<Component*>& out, const Component* after) const {
    out.clear();
    bool past = after == nullptr;
    for (const auto& o : objects_) {
        for (const auto& c : o->components_) {
            if (!past) {
                past = c.get() == after;
                continue;
            }
            if (o->alive() && o->activeInHierarchy() && c->enabledCalled_ && c->started_ && !((*c).*Skip))
                out.push_back(c.get());
        }
    }
    return past;
}

template <bool Component::*Skip, class Call>
void Scene::runHook(HookList& list, Call call) {
    if (list.stale) {
        list.stale = false;
        collectHook<Skip>(list.components, nullptr);
    }
    list.resumed = false;
    bool rebuild = false;
    std::size_t i = 0;
    while (i < list.components.size()) {
        Component& c = *list.components[i++];
        const GameObject& o = *c.gameObject_;
        if (!o.alive() || !o.activeInHierarchy() || !c.enabledCalled_ || !c.started_ || c.*Skip) continue;
        call(c);
        rebuild = rebuild || c.*Skip;
        if (list.resumed) {
            list.resumed = false;
            rebuild = true;  // the list is about to hold only the tail of this pass
            // (An object that left this scene during its own hook has no place in the walk;
            // then the pass goes on as it was and the one switched back on runs next frame.)
            std::vector<Component*> tail;
            if (collectHook<Skip>(tail, &c)) {
                list.components = std::move(tail);
                i = 0;
            }
        }
    }
    if (rebuild) list.stale = true;
}

// Destruction happens between frames, never during a pass: the lists can lose what goes
// without being rebuilt.
template <class Pred>
void Scene::dropFromHooks(Pred goes) {
    for (HookList* list : {&fixedUpdateHooks_, &updateHooks_, &lateUpdateHooks_})
        std::erase_if(list->components, [&goes](const Component* c) { return goes(*c); });
}

void Scene::cameOn(const Component& c) {
    // Only the lists of hooks it may have need it; one that stops is skipped by the pass's own
    // check until the next rebuild or its destruction takes it out.
    auto mark = [&c](HookList& list, bool skips) {
        if (skips) return;
        list.stale = true;
        if (c.started_) list.resumed = true;
    };
    mark(fixedUpdateHooks_, c.skipFixedUpdate_);
    mark(updateHooks_, c.skipUpdate_);
    mark(lateUpdateHooks_, c.skipLateUpdate_);
}

void Scene::hooksChanged() {
    for (HookList* list : {&fixedUpdateHooks_, &updateHooks_, &lateUpdateHooks_}) list->stale = true;
}

void Scene::runFixedUpdate() {
    runHook<&Component::skipFixedUpdate_>(fixedUpdateHooks_, [](Component& c) { c.fixedUpdate(); });
}

void Scene::runPhysicsSystems() {
    for (SceneSystem* s : systemOrder_) s->physicsStep(*this);
}

void Scene::runStartAndUpdate() {
    if (startPending_) {
        startPending_ = false;
        forEachActiveComponent(objects_, [this](Component& c) {
            if (c.enabledCalled_ && !c.started_) {
                c.started_ = true;
                cameOn(c);
                c.start();
            }
        });
    }
    runHook<&Component::skipUpdate_>(updateHooks_, [](Component& c) { c.update(); });
}

void Scene::runLateUpdate() {
    runHook<&Component::skipLateUpdate_>(lateUpdateHooks_, [](Component& c) { c.lateUpdate(); });
}

void Scene::runSystemsEndOfFrame() {
    for (SceneSystem* s : systemOrder_) s->endOfFrame(*this);
}

void Scene::broadcastFocus(bool focused) {
    forEachActiveComponent(objects_, [focused](Component& c) {
        if (c.enabledCalled_) c.onApplicationFocus(focused);
    });
}

void Scene::broadcastPause(bool paused) {
    forEachActiveComponent(objects_, [paused](Component& c) {
        if (c.enabledCalled_) c.onApplicationPause(paused);
    });
}

void Scene::moveRootTo(GameObject& root, Scene& other) {
    if (root.transform_.parent() || &other == this) return;
    hooksChanged();
    other.hooksChanged();
    other.startPending_ = true;
    std::vector<GameObject*> tree;
    std::function<void(GameObject&)> collect = [&](GameObject& g) {
        tree.push_back(&g);
        for (Transform* t : g.transform_.children()) collect(t->gameObject());
    };
    collect(root);
    removeRoot(root.transform_);
    other.roots_.push_back(&root.transform_);
    for (GameObject* g : tree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [g](const auto& p) { return p.get() == g; });
        if (it == objects_.end()) continue;
        other.objects_.push_back(std::move(*it));
        objects_.erase(it);
        g->scene_ = &other;
        for (auto& c : g->components_) sequences_.transferOwner(*c, other.sequences_);
    }
}

void Scene::clear() {
    sequences_.stopAll();
    for (auto& o : objects_)
        if (o->alive() && !o->transform_.parent()) markDestroy(*o);
    hasPendingDestroy_ = true;
    flushDestroyed();
    objects_.clear();
    roots_.clear();
    systemOrder_.clear();
    systems_.clear();
}

}  // namespace engine
