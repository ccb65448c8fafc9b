#pragma once
namespace engine {
class Scene;
}
namespace canopy {
// The HUD of a stage scene: the router with its counters and the "TargetEndPosition" marker,
// plus the interface canvas that shows them.
void buildStageHud(engine::Scene& scene);
}  // namespace canopy
