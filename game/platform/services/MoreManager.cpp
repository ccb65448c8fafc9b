/*
 * Keeps the application's package name and the callback of the more-games screen.
 * LoadMoreGameScene() stores the callback before the scene change, and closed() later runs it.
 */
#include "game/platform/services/MoreManager.h"

#include "engine/core/SettingsStore.h"
#include "game/platform/LanguageText.h"
#include "game/platform/services/SupportTools.h"

namespace canopy {

void MoreManager::Init(const std::string& packageName) { instance()->package_ = packageName; }

bool MoreManager::CheckMoreGame() { return engine::SettingsStore::getInt(kDueKey, 0) == 1; }

void MoreManager::LoadMoreGameScene(std::function<void()> onClose) {
    instance()->onClose_ = std::move(onClose);
    engine::SceneManager::load(kSceneName);
}

void MoreManager::closed() {
    // The member is emptied before the call, so a callback that opens the screen again keeps its
    // new one.
    auto done = std::exchange(onClose_, nullptr);
    if (done) done();
}

void MoreManager::OpenMoregameUrl(const std::string& packageName) {
    SupportTools::openUrl(SupportTools::storePageUrl(packageName), LanguageText::get("link.store_page"));
}

}  // namespace canopy
