#pragma once
// "Sandbox": a game-independent scene that shows every drawing primitive of the engine
// (sprites, mirrored sprites, a scrolling dashed line, a trail, a mesh, particles, a second
// camera in a corner viewport, interface text and a button) so the render layer can be seen.
namespace canopy {

void registerSandboxScene();

}  // namespace canopy
