#pragma once
// Everything the profile file holds, as one value: what a save writes, what a load fills in,
// and what a transaction puts back when its save fails.
#include <array>
#include <cstdint>
#include <string>

#include "game/manager/Enums.h"
#include "game/manager/GameData.h"
#include "game/profile/GrantList.h"
#include "game/profile/StarSetList.h"

namespace canopy {

struct ProfileState {
    static constexpr int kFirstClearCount = 6;
    // What a profile may hold; anything else is clamped or dropped when a file is read, and
    // the operations keep to it, so a profile the game wrote reads back the same.
    static constexpr int kMaxStarStage = 99999;  // stage numbers of star entries, the 90000 range included
    static constexpr int kMaxStarCount = 3;
    static constexpr int kMaxChallengeStage = GameData::maxStage + 1;  // every stage cleared
    static constexpr int kMaxModeStars = kMaxStarStage * kMaxStarCount;

    int maxBonusArrayCount = 0;
    int bonusCount = 0;
    int gold = 200;
    std::int64_t saveVersionCode = 0;
    int itemNumber_EarthQuake = 2;
    int itemNumber_SnowStorm = 2;
    int itemNumber_TargetAcquisition = 2;
    int challengeStageNumber = 1;
    int challengeHardStageNumber = 1;
    int challengeWindStageNumber = 1;
    int challengeStrongStageNumber = 1;
    int reviewCount = 2;
    std::string lastContactToDay;
    StarSetList starSet;
    StarSetList starHardSet;
    StarSetList starWindSet;
    StarSetList starStrongSet;
    std::array<int, 4> starCountArray{};
    std::array<bool, kFirstClearCount> firstClearList{};
    bool isBgm = true;
    bool isEffect = true;
    std::array<bool, kAchievementCount> achievementSuccess{};
    int clearStageCount = 0;
    int clearHardStageCount = 0;
    int clearWindStageCount = 0;
    int clearStrongStageCount = 0;
    bool _isPurchase = false;
    // The one-time grants whose gold this profile holds.
    GrantList orders;
    GrantList coupons;

    // The field of a mode or an item; null for a value outside the enumeration.
    StarSetList* starList(GameMode mode);
    const StarSetList* starList(GameMode mode) const;
    int* challenge(GameMode mode);
    const int* challenge(GameMode mode) const;
    int* clearCount(GameMode mode);
    const int* clearCount(GameMode mode) const;
    int* item(ITEM item);
    const int* item(ITEM item) const;
};

}  // namespace canopy
