#pragma once
// Tuning values and template tables every part of the game reads. Lives on the persistent
// game-manager object; the values are content, read from Data/tuning.json, and nothing changes
// them during play.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace canopy {

class GameData : public engine::Component {
public:
    static GameData* getInstance();

    static inline float StageW = 9.5f;
    static inline float StageH = 5.3f;

    float SpeedSetting = 1;
    float GravitySetting = -9.81f;
    float WindMaxSetting = 0;
    float WindMinSetting = 0;
    float VineHP = 0;
    float ShootingMaxDistanceSetting = 1.6f;
    float MaxWaitTimeSetting = 10;
    float BrickKnockbackSetting = 1;
    float DamagePersentSetting = 1;

    std::vector<engine::Prefab> skeletonBackgrounds;
    std::vector<engine::Prefab> IceObjects;
    std::vector<engine::Prefab> WoodObjects;
    std::vector<engine::Prefab> stoneObjects;
    std::vector<engine::Prefab> IronObjects;
    std::vector<engine::Prefab> groundObjects;
    engine::Prefab ReflectionObject;
    std::vector<engine::Prefab> monkeyObject;
    std::vector<engine::Prefab> targetObjects;
    engine::Prefab bonusObject;

    const std::array<int, 14> needBonusPoint{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const std::array<int, 10> needGoonGold{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
    static constexpr int maxStage = 550;
    static constexpr float timeScale = 0.87f;
    const std::array<int, 8> tutorialStageNumber{1, 3, 6, 9, 12, 15, 18, 20};

    void onDestroy() override;

private:
    static inline GameData* instance_ = nullptr;
};

}  // namespace canopy
