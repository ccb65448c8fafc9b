#pragma once
// The hash a replay names its layout by: SHA-256 of the stage's records as the stage-file
// writer puts them, so the same layout hashes the same however its file is spaced, and any
// other layout (a moved block, a changed stage) differently.
#include <optional>
#include <string>

namespace canopy {

class StageHash {
public:
    // The hash of the stage file the game plays as stage `stage`; nothing when it has none or
    // the file is unreadable.
    static std::optional<std::string> of(int stage);
};

}  // namespace canopy
