/*
 * Holds two scenes in static storage, one replaced on each load and one that persists, plus a
 * table of builders keyed by name. A load request only records a name; the frame's end turns it
 * into a teardown, a fresh scene and a run of its builder. Lookups ask the replaceable scene
 * before the persistent one.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<Scene> SceneManager::active_;
std::unique_ptr<Scene> SceneManager::persistent_;
std::string SceneManager::pending_;
std::vector<std::string> SceneManager::history_;
bool SceneManager::activeStarted_ = false;

namespace {
// A function-local static is built on first use, so registration works even during static
// initialisation of other files.
std::map<std::string, SceneManager::Builder>& builders() {
    static std::map<std::string, SceneManager::Builder> b;
    return b;
}
}  // namespace

void SceneManager::registerScene(const std::string& name, Builder builder) { builders()[name] = std::move(builder); }

bool SceneManager::hasScene(const std::string& name) { return builders().count(name) > 0; }

void SceneManager::load(const std::string& name) {
    if (!hasScene(name)) {
        Log::error("unknown scene \"" + name + "\"");
        return;
    }
    // The last request wins: load("A") then load("B") in one frame builds only B.
    pending_ = name;
}

void SceneManager::loadNow(const std::string& name) {
    auto it = builders().find(name);
    if (it == builders().end()) {
        Log::error("unknown scene \"" + name + "\"");
        return;
    }
    // Cleared before teardown and building, so a load requested by an onDestroy or the builder
    // stays pending for the next applyPendingLoad.
    pending_.clear();
    // Cleared while active_ still points to it, so onDestroy handlers calling active() get the old
    // scene.
    if (active_) active_->clear();
    active_.reset();
    active_ = std::make_unique<Scene>(name);
    history_.push_back(name);
    activeStarted_ = false;
    // Holds back awake and onEnable until the builder returns.
    Scene::BuildScope scope(*active_);
    it->second(*active_);
}

void SceneManager::applyPendingLoad() {
    if (pending_.empty()) return;
    // A copy is needed: loadNow takes a reference and clears pending_ before using the name.
    std::string name = pending_;
    loadNow(name);
}

Scene& SceneManager::active() {
    if (!active_) active_ = std::make_unique<Scene>("Empty");
    return *active_;
}

Scene& SceneManager::persistent() {
    if (!persistent_) persistent_ = std::make_unique<Scene>("Persistent");
    return *persistent_;
}

void SceneManager::markPersistent(GameObject& root) {
    if (root.transform().parent()) return;
    if (&root.scene() == &persistent()) return;
    root.scene().moveRootTo(root, persistent());
}

GameObject* SceneManager::find(std::string_view name) {
    if (GameObject* g = active().find(name)) return g;
    return persistent().find(name);
}

GameObject* SceneManager::findWithTag(std::string_view tag) {
    if (GameObject* g = active().findWithTag(tag)) return g;
    return persistent().findWithTag(tag);
}

std::vector<GameObject*> SceneManager::findAllWithTag(std::string_view tag) {
    auto out = active().findAllWithTag(tag);
    auto more = persistent().findAllWithTag(tag);
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

void SceneManager::reset() {
    if (active_) active_->clear();
    active_.reset();
    if (persistent_) persistent_->clear();
    persistent_.reset();
    pending_.clear();
    history_.clear();
    builders().clear();
}

}  // namespace engine
