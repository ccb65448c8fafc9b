#pragma once
// The one object that lives for the whole run: current game mode and stage, scene changes,
// the stage-file reader and map builder, language resources and small text helpers.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec.h"
#include "game/manager/Enums.h"
#include "game/manager/ObjectData.h"

namespace canopy {

class GameManager : public engine::Component {
public:
    static GameManager* getInstance();
    // The instance when one exists, without creating it.
    static GameManager* existing();

    static inline bool isQuitting = false;
    engine::Vec2 cnavasResolution{};
    static inline int nowStageNumber = 0;
    static inline nlohmann::json jsonData;
    GameMode gameMode = GameMode::Normal;

    using nextSceneFunction = std::function<void(int)>;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    // Scene flow.
    void gotoMain();
    void gotoMain(float delayTime);
    void gotoStage(int stageNumber);
    void gotoStage(int stageNumber, float delayTime);
    void gotoMapTool();
    void gotoMoreGames();
    void changeMain(GameMode mode);
    void setGameMode(GameMode mode) { gameMode = mode; }
    GameMode getGameMode() const { return gameMode; }
    int getNowStageNumber() const { return nowStageNumber; }
    std::string getNowScene() const;
    engine::Vec2 getCnavasResolution() const { return cnavasResolution; }
    void setCnavasResolution(engine::Vec2 v) { cnavasResolution = v; }
    void exit();
    // Backs the four challenge stage numbers up in the settings store.
    void savePrefab();

    static std::optional<std::string> getLangugeFileName(FILETTYPE type, const std::string& name);
    static std::string cut3CountString(const std::string& text);

    // Stage files and map building.
    static std::string getStageFileName(int stageNumber, bool isResources);
    bool isExistStage(int stageNumber) const;
    static std::vector<ObjectData> mapLoad(int stageNumber);
    static int createMap(int stageNumber);
    // The builder's score total S of the last stage built (ice, wood and stone templates).
    static inline int lastBlockScoreTotal = 0;
    void freezeIronObject();

private:
    engine::Sequence delayedChange(int stageNumber, float delay, bool toMain);
    engine::Sequence quitAfterSave();
    static inline GameManager* instance_ = nullptr;
};

}  // namespace canopy
