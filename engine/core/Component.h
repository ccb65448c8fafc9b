#pragma once
// Behaviour attached to a game object. The scene calls the hooks:
//   awake        once, when the component exists and its object is active (after the whole
//                prefab or scene build it belongs to)
//   onEnable     each time it becomes enabled in an active object
//   start        once, before its first update
//   fixedUpdate  each physics step, before the world steps
//   update       each frame
//   lateUpdate   each frame, after every update and the frame's sequences
//   onDisable    when disabled or its object deactivated
//   onDestroy    when destroyed at the end of the frame
// plus the contact hooks, dispatched after each physics step.
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The per-frame hooks below mark themselves unused when reached, so the frame loops skip
    // components that do not override them; an override must not call them.
    virtual void fixedUpdate() { skipFixedUpdate_ = true; }
    virtual void update() { skipUpdate_ = true; }
    virtual void lateUpdate() { skipLateUpdate_ = true; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onCollisionEnter(const Collision2D&) {}
    virtual void onTriggerEnter(Collider2D&) {}
    virtual void onApplicationFocus(bool) {}
    virtual void onApplicationPause(bool) {}
    // Called at once when destruction is requested (the component still exists until the end
    // of the frame); physics components leave the simulation here.
    virtual void onDestroyRequested() {}

    // Starts a timed sequence owned by this component: it runs at once up to its first wait
    // and stops when this object is destroyed or deactivated. The flag reads true once it
    // has finished or been stopped.
    std::shared_ptr<bool> startSequence(Sequence sequence);
    void stopAllSequences();

    template <class T>
    T* getComponent() const;

    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not
    bool destroyRequested_ = false;
    bool skipFixedUpdate_ = false;
    bool skipUpdate_ = false;
    bool skipLateUpdate_ = false;
};

}  // namespace engine
