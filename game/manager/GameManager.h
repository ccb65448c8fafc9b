#pragma once
// The one object that lives for the whole run: current game mode and stage, scene changes,
// the stage-file reader and map builder, language resources and small text helpers.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec.h"
#include "game/manager/Enums.h"
#include "game/stage/ObjectData.h"

namespace engine {
class GameObject;
}

namespace canopy {

struct GatheredLayout;

class GameManager : public engine::Component {
public:
    static GameManager* getInstance();
    // The instance when one exists, without creating it.
    static GameManager* existing();

    static inline bool isQuitting = false;
    engine::Vec2 cnavasResolution{};
    static inline int nowStageNumber = 0;
    // The map tool's last gathered stage, as stage-file text; empty until something is gathered.
    static inline std::string jsonData;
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
    // The orderly quit: backs up the challenge stages, saves the profile and quits a second
    // later (real time, so a paused game quits too). Every way out goes through it: the exit
    // pop-up, the window's close button, SIGTERM and Ctrl+C. Asking again while it runs does
    // nothing.
    void exit();
    bool isExiting() const { return exiting_; }
    // Set when the run ended through exit().
    static inline bool quitThroughExit = false;
    // Backs the four challenge stage numbers up in the settings store.
    void savePrefab();

    static std::optional<std::string> getLangugeFileName(FILETTYPE type, const std::string& name);
    static std::string cut3CountString(const std::string& text);

    // Stage files and map building.
    static std::string getStageFileName(int stageNumber, bool isResources);
    bool isExistStage(int stageNumber) const;
    static std::vector<ObjectData> mapLoad(int stageNumber);
    // The stage's records and the file they came from. In map-tool mode the tool's own file
    // (under toolDataDir()) is read before the shipped stage. `error` names the file and the
    // problem when it is malformed (template indices are not checked here); `source` is
    // empty when there is no stage file at all.
    struct StageSource {
        std::vector<ObjectData> records;
        std::string source;
        std::string error;
    };
    static StageSource readStage(int stageNumber);
    static int createMap(int stageNumber);
    // Builds `records` as stage `stageNumber`; built[i] is the object made for record i (the
    // launcher for its record, the first pad of a bouncing block), null for the rest.
    static int createMap(const std::vector<ObjectData>& records, int stageNumber,
                         std::vector<engine::GameObject*>* built = nullptr);
    // The builder's score total S of the last stage built (ice, wood and stone templates).
    static inline int lastBlockScoreTotal = 0;
    void freezeIronObject();

    // The map tool's writing: gathers the layout into jsonData, and writes it as a stage file
    // (atomically, the previous file kept as ".bak") under toolDataDir().
    static void mapSave();
    static const GatheredLayout& lastGathered();
    struct SaveResult {
        bool ok = false;
        std::string file;     // written file, relative to toolDataDir()
        std::string problem;  // why nothing was written
    };
    SaveResult writeJsonFile(int stageNumber);
    static constexpr int kMaxToolStage = 99999;
    // Where the tool writes its stage files: the private data folder unless set (--tool-out).
    static std::filesystem::path toolDataDir();
    static void setToolDataDir(const std::filesystem::path& dir) { toolDataDir_ = dir; }

private:
    engine::Sequence delayedChange(int stageNumber, float delay, bool toMain);
    engine::Sequence quitAfterSave();
    bool exiting_ = false;
    static inline GameManager* instance_ = nullptr;
    static inline std::filesystem::path toolDataDir_;
};

}  // namespace canopy
