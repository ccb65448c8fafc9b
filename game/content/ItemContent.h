#pragma once
// What the items need in the stage scene: the shake of the "Map" container for the earthquake
// and the "Mark" that target acquisition moves from target to target.
namespace engine {
class Scene;
}
namespace canopy::content {
// Call after "Map" exists.
void buildItemProps(engine::Scene& scene);
}  // namespace canopy::content
