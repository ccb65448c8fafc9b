#pragma once
namespace engine {
class Scene;
}
namespace canopy {
// The HUD of a stage scene: the router with its counters, digit sets and the
// "TargetEndPosition" marker, the interface canvas fitted to the window, and every stage
// pop-up (hidden until the router shows it).
void buildStageHud(engine::Scene& scene);
}  // namespace canopy
