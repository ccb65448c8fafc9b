#pragma once
// A per-scene service driven by the frame loop (the physics world is one). Core code knows
// systems only through this interface.
namespace engine {

class Scene;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // One fixed step, after every fixedUpdate: advance and dispatch what happened.
    virtual void physicsStep(Scene&) {}
    // End of frame, after destruction was flushed.
    virtual void endOfFrame(Scene&) {}
};

}  // namespace engine
