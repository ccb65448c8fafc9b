#pragma once
// The objects of one loaded scene, their sequences and their systems. Lookups run over
// objects in creation order and, within an object, its components in the order they were
// added. An object whose destruction was requested is still found until the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/SequenceRunner.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    GameObject& createObject(std::string name, Transform* parent = nullptr);
    GameObject& instantiate(const Prefab& prefab, Vec3 position = {}, float rotation = 0, Transform* parent = nullptr);

    // Requests destruction at the end of the frame (children go too).
    void destroy(GameObject& object);
    void destroy(Component& component);

    // While a build scope is open, awake/onEnable of new components wait for it to close,
    // so components may find siblings added after them.
    class BuildScope {
    public:
        explicit BuildScope(Scene& s) : scene_(s) { scene_.buildDepth_++; }
        ~BuildScope() { scene_.endBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene_;
    };

    GameObject* find(std::string_view name) const;  // active objects only
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            for (const auto& c : o->components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            for (const auto& c : o->components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // Calls f on every live object in creation order; objects created meanwhile are not visited.
    void forEachObject(const std::function<void(GameObject&)>& f) const;
    std::size_t objectCount() const { return objects_.size(); }

    const std::vector<Transform*>& roots() const { return roots_; }
    std::vector<Transform*>& rootsMutable() { return roots_; }

    SequenceRunner& sequences() { return sequences_; }

    // Systems are created on first use and live as long as the scene.
    template <class T>
    T& system() {
        auto it = systems_.find(typeid(T));
        if (it == systems_.end()) {
            auto owned = std::make_unique<T>(*this);
            T& ref = *owned;
            systemOrder_.push_back(owned.get());
            systems_.emplace(typeid(T), std::move(owned));
            return ref;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* findSystem() const {
        auto it = systems_.find(typeid(T));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Frame phases, called by the game loop.
    void runFixedUpdate();
    void runPhysicsSystems();
    void runStartAndUpdate();
    void runLateUpdate();
    void flushDestroyed();
    void runSystemsEndOfFrame();
    void broadcastFocus(bool focused);
    void broadcastPause(bool paused);

    // Moves a root object and its descendants (with their sequences) into another scene.
    void moveRootTo(GameObject& root, Scene& other);
    // Destroys everything now (scene unload).
    void clear();

    // Engine internals used by GameObject and Transform.
    void addRoot(Transform& t) { roots_.push_back(&t); }
    void removeRoot(Transform& t);
    void componentAttached(Component& c);
    // Some component may be waiting for its start call.
    void markStartPending() { startPending_ = true; }
    // A component was enabled, activated or started: it may run per-frame hooks from now on.
    void cameOn(const Component& c);
    void activateComponents(GameObject& o);
    void deactivateComponents(GameObject& o);

private:
    struct HookList {
        std::vector<Component*> components;
        bool stale = true;
        bool resumed = false;  // a started component was switched back on since the pass began
    };
    // The components that can run the hook now; with `after`, those after it in the walk
    // (false when it is not found).
    template <bool Component::*Skip>
    bool collectHook(std::vector<Component*>& out, const Component* after) const;
    template <bool Component::*Skip, class Call>
    void runHook(HookList& list, Call call);
    void hooksChanged();
    template <class Pred>
    void dropFromHooks(Pred goes);
    void endBuild();
    void awakeAndEnable(Component& c);
    void markDestroy(GameObject& o);
    void unmarkDestroy(GameObject& o);
    void destroyNow(GameObject& o);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    SequenceRunner sequences_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemOrder_;
    HookList fixedUpdateHooks_, updateHooks_, lateUpdateHooks_;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    bool hasPendingDestroy_ = false;
    bool startPending_ = true;
    int buildDepth_ = 0;
};

}  // namespace engine
