#pragma once
// The "GameManager" template object: tuning data, the game manager and the player profile, in
// that order, so the profile finds the game manager (and its mode) when it loads; then the
// sound manager, which lives as long as they do.
#include "engine/core/Prefab.h"

namespace canopy::content {

const engine::Prefab& gameManagerPrefab();

}  // namespace canopy::content
