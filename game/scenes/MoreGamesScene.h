#pragma once
namespace canopy {
// Registers "MoreGamesScene": the configured list of our other games, each opening its page;
// button "MoreGamesScene" 0 (or the back key) closes it.
void registerMoreGamesScene();
}  // namespace canopy
