#pragma once
namespace canopy {
// Registers "BootScene", the first scene of a normal start: it fixes the number culture and
// opens "IntroScene".
void registerBootScene();
}  // namespace canopy
