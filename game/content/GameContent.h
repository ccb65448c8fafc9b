#pragma once
// Fills GameData with the tuning values of Data/tuning.json and the template tables (block,
// ground, monkey, target, bonus, pad and background prefabs) built from them.
namespace canopy {
class GameData;
namespace content {
// Returns false (logged, naming the file and the problem) when tuning.json is missing or
// malformed; the built-in defaults stay in place then.
bool loadGameData(GameData& data);
}  // namespace content
}  // namespace canopy
