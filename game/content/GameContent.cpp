#include "game/content/GameContent.h"

#include "game/manager/GameData.h"

namespace canopy::content {

bool loadGameData(GameData&) { return true; }

}  // namespace canopy::content
