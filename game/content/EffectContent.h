#pragma once
// The stage scene's effects: the pooled effect sets under their holders (debris per material,
// knock dust, ground dust, bonus glints), the tutorial's skill hint, and the EffectPool that
// plays them; and the result pop-up's totem sparkle, which the pop-up holds.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace canopy::content {
void buildEffects(engine::Scene& scene);
// Makes `sparkle` (an interface element over the totem) the switched-off totem sparkle.
void buildTotemSparkle(engine::GameObject& sparkle);
}  // namespace canopy::content
