/*
 * Reads a stage through GameManager and hashes its records written out afresh; an empty source or
 * a read error gives no hash.
 */
#include "game/replay/StageHash.h"

#include "engine/core/Sha256.h"
#include "game/manager/GameManager.h"
#include "game/stage/StageFile.h"

namespace canopy {

std::optional<std::string> StageHash::of(int stage) {
    GameManager::StageSource s = GameManager::readStage(stage);
    if (s.source.empty() || !s.error.empty()) return std::nullopt;
    return engine::Sha256::hex(StageFile::toText(s.records));
}

}  // namespace canopy
