#pragma once
namespace canopy {
// Registers "MapToolScene": the objects of a stage scene, the backgrounds the designer picks
// from ("BackgroundSkeleton", one child per background) and the map tool's editor state.
void registerMapToolScene();
}  // namespace canopy
