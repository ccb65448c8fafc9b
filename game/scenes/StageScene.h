#pragma once
namespace canopy {
// Registers "StageScene": the objects a stage scene holds before its stage is built (cameras,
// containers, probes, the launcher, kill zones, the stage controller and the HUD).
void registerStageScene();
}  // namespace canopy
