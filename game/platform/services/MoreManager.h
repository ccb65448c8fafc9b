#pragma once
// More games and store pages. The more-games screen (scene "MoreGamesScene") lists the
// games of the configuration; it is due only when the setting CANOPY_MORE_GAMES is 1, so a
// normal start never shows it.
#include <functional>
#include <string>

#include "game/platform/services/ServiceObject.h"

namespace canopy {

class MoreManager : public ServiceObject<MoreManager> {
public:
    static constexpr const char* kObjectName = "MoreManager";
    static constexpr const char* kDueKey = "CANOPY_MORE_GAMES";
    static constexpr const char* kSceneName = "MoreGamesScene";

    static void Init(const std::string& packageName);
    static bool CheckMoreGame();
    // Replaces the current scene with the more-games screen; `onClose` runs when the player
    // leaves it.
    static void LoadMoreGameScene(std::function<void()> onClose);
    // Opens the store page of an application.
    static void OpenMoregameUrl(const std::string& packageName);

    // The more-games screen was closed.
    void closed();
    const std::string& packageName() const { return package_; }

private:
    std::string package_;
    std::function<void()> onClose_;
};

}  // namespace canopy
