#pragma once
// A clean world for an in-process game test: no scenes, clocks and input at rest, a quiet log,
// random seed 1, no bus messages, the source tree's assets and a private data folder of the
// run's own, named after `prefix` and the running test.
#include <filesystem>
#include <string>

#include "engine/core/Vec.h"

namespace canopy::testing {

// Returns the test's own folder (its data folder is "data" inside it).
std::filesystem::path openTestWorld(const std::string& prefix);
// Scenes, clocks, input and the stage override back to rest; the folder removed.
void closeTestWorld(const std::filesystem::path& dir);
// A player's tap at window point `at`: pressed in one frame, let go in the next.
void tapAt(engine::Vec2 at);

}  // namespace canopy::testing
