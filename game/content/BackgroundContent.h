#pragma once
// The stage backgrounds, laid out by Data/backgrounds.json (written by tools/art): per type its
// sky, far and near layers with their parallax, the sun or moon, the clouds that drift round,
// the rigs replayed now and then and the ones that loop. Each type becomes one prefab whose
// root carries the Background that runs it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Prefab.h"

namespace canopy::content {

// One prefab per background type, `count` of them. The layout file is read when the first is
// built; when it is missing or refused that is logged once ("<file>: ...") and stages show no
// background.
std::vector<engine::Prefab> backgroundPrefabs(int count);

// The most layouts a file may hold.
constexpr int kMaxBackgroundLayouts = 64;
// How many layouts a layout file's text holds; nothing, with `problem` ("<source>: ..."), when
// it is refused (not JSON, nested too deep, a value of the wrong kind or out of its bounds).
std::optional<int> readBackgroundLayouts(std::string_view text, const std::string& source, std::string& problem);

}  // namespace canopy::content
