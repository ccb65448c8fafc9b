#pragma once
// The profile's reports to the games service and what a confirmation needs before its flag is
// set: the stage achievements and leaderboard of each mode, the star achievements and the
// star leaderboard. Reports go through the message bus; the games service drops them while
// the player is signed out, and the next result sends them again.
#include <optional>
#include <string>

#include "game/manager/Enums.h"
#include "game/profile/ProfileState.h"

namespace canopy {

class ProfileAchievements {
public:
    // After a stage result made a new entry in `mode`: its leaderboard, its first clear, its
    // clear-count steps and, in Normal mode, the opening of the other modes.
    static void reportStage(const ProfileState& state, GameMode mode);
    // After a changed star entry: the star leaderboard, the three-star unlock and the star steps.
    static void reportStars(const ProfileState& state, int totalStars);
    // The flag a confirmation of `achievementId` sets now, when its condition holds.
    static std::optional<Achievements> confirmed(const ProfileState& state, const std::string& achievementId,
                                                 int totalStars);
    // The integer part of min(100, now * 100 / max), in single precision.
    static int percent(int max, int now);
};

}  // namespace canopy
