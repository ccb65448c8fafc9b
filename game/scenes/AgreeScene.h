#pragma once
namespace canopy {
// Registers "AgreeScene", the terms agreement: agreeing goes on with the start-up, refusing
// quits the game. Buttons "AgreeScene" 0 agree, 1 refuse; the back key refuses.
void registerAgreeScene();
}  // namespace canopy
