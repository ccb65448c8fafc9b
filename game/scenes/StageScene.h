#pragma once
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace canopy {
// The objects of a stage scene before its stage is built; the map tool's scene holds them
// too. Returns the stage controller's object.
engine::GameObject& buildStageSetUp(engine::Scene& s);
// Registers "StageScene": the objects a stage scene holds before its stage is built (cameras,
// containers, probes, the launcher, kill zones, the stage controller and the HUD).
void registerStageScene();
}  // namespace canopy
