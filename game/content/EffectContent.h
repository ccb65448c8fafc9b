#pragma once
// The stage scene's effects: the pooled effect sets under their holders (debris per material,
// knock dust, ground dust, bonus glints), the result pop-up's totem sparkle, the tutorial's
// skill hint, and the EffectPool that plays them.
namespace engine {
class Scene;
}
namespace canopy::content {
void buildEffects(engine::Scene& scene);
}  // namespace canopy::content
