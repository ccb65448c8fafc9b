#pragma once
// What the games service knows about each of our achievements: the Achievements value it
// stands for, its name, its identifier, how many steps complete it (0: a one-off unlock) and
// what the player does for it (for the achievements screen). Also the leaderboards.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/manager/Enums.h"

namespace canopy {

struct AchievementInfo {
    enum class Goal { ClearStages, CollectStars, OpenHard };
    Achievements value;
    std::string_view name;  // the Achievements value's name, "ACHI_STAGE_10_CLEAR"
    const char* id;
    int steps;  // 0: unlocked at once
    Goal goal;
    GameMode mode;  // for ClearStages
    int count;      // stages or stars the goal asks for
};

struct LeaderboardInfo {
    const char* id;
    enum class Measure { ClearedStages, Stars } measure;
    GameMode mode;  // for ClearedStages
};

class AchievementCatalog {
public:
    static std::span<const AchievementInfo> all();
    static const AchievementInfo* byId(std::string_view id);
    static std::span<const LeaderboardInfo> leaderboards();
    static const LeaderboardInfo* leaderboard(std::string_view id);
};

}  // namespace canopy
