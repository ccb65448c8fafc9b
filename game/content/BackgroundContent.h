#pragma once
// The stage backgrounds, laid out by Data/backgrounds.json (written by tools/art): per type its
// sky, far and near layers with their parallax, the sun or moon, the clouds that drift round,
// the rigs replayed now and then and the ones that loop. Each type becomes one prefab whose
// root carries the Background that runs it.
#include <string>
#include <vector>

#include "engine/core/Prefab.h"

namespace canopy::content {

// One prefab per background type, `count` of them. False with `problem` ("<file>: ...") when
// the layout file is missing or refused; `out` is then empty and stages show no background.
bool backgroundPrefabs(int count, std::vector<engine::Prefab>& out, std::string& problem);

}  // namespace canopy::content
