#pragma once
namespace canopy {
// Registers "MoreGamesScene": the configured list of our other games; buttons "MoreGamesScene"
// 1.. open their pages, 0 (or the back key) closes it.
void registerMoreGamesScene();
}  // namespace canopy
