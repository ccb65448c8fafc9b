/*
 * Puts the C++ and C libraries in the classic locale, adds the frame-check overlay when its
 * setting is 1, then asks for the intro scene.
 */
#include "game/platform/VelkoraScene.h"

#include <clocale>
#include <locale>

#include "engine/core/SceneManager.h"
#include "engine/core/SettingsStore.h"
#include "game/platform/FrameCheck.h"

namespace canopy {

void VelkoraScene::start() {
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    if (engine::SettingsStore::getInt(FrameCheck::kSettingKey, 0) == 1) FrameCheck::createOverlay();
    engine::SceneManager::load("IntroScene");
}

}  // namespace canopy
