#pragma once
// The loaded scenes: the active one and the persistent one that holds objects kept across
// loads. Scenes are built by registered builders; a load takes effect at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void registerScene(const std::string& name, Builder builder);
    static bool hasScene(const std::string& name);

    // Switches to the named scene at the end of the current frame. Unknown names are logged
    // and ignored.
    static void load(const std::string& name);
    // Switches at once (start-up and tests; never from inside a frame).
    static void loadNow(const std::string& name);
    static bool loadPending() { return !pending_.empty(); }
    // Called by the game loop at the end of each frame.
    static void applyPendingLoad();

    static Scene& active();
    static Scene& persistent();
    static const std::string& activeName() { return active().name(); }
    // Every scene loaded since start (or the last reset), in order.
    static const std::vector<std::string>& loadedScenes() { return history_; }
    // Whether the active scene has run a frame since it was loaded (its components started).
    static bool activeStarted() { return activeStarted_; }
    static void markActiveStarted() { activeStarted_ = true; }

    // Keeps a root object (and its children) alive across scene loads.
    static void markPersistent(GameObject& root);

    // Lookups over the active scene, then the persistent one.
    static GameObject* find(std::string_view name);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findAllWithTag(std::string_view tag);
    template <class T>
    static T* findObjectOfType(bool includeInactive = false) {
        if (T* t = active().findObjectOfType<T>(includeInactive)) return t;
        return persistent().findObjectOfType<T>(includeInactive);
    }
    template <class T>
    static std::vector<T*> findObjectsOfType(bool includeInactive = false) {
        auto out = active().findObjectsOfType<T>(includeInactive);
        auto more = persistent().findObjectsOfType<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
        return out;
    }
    // Creates an object in the active scene.
    static GameObject& instantiate(const Prefab& prefab, Vec3 position = {}, float rotation = 0,
                                   Transform* parent = nullptr) {
        return active().instantiate(prefab, position, rotation, parent);
    }
    static void destroy(GameObject& o) { o.scene().destroy(o); }
    static void destroy(Component& c) { c.gameObject().scene().destroy(c); }

    // Drops every scene and registration (tests, shutdown).
    static void reset();

private:
    static std::unique_ptr<Scene> active_;
    static std::unique_ptr<Scene> persistent_;
    static std::string pending_;
    static std::vector<std::string> history_;
    static bool activeStarted_;
};

}  // namespace engine
