#pragma once
namespace canopy {
// Registers "MainScene": the main menu with its stage map, counters, mode buttons and
// pop-ups.
void registerMainScene();
}  // namespace canopy
