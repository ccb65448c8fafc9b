#pragma once
// The map tool's editor state in "MapToolScene": the stage number to save to and load from,
// the totals and star thresholds of the laid-out stage, and the hinge chains. When the tool
// starts running it names the chain members, builds their hinges and gathers the layout into
// stage-file text; in design mode it recomputes the totals, loads a stage file into the scene
// and clears the scene. While it exists the rest of the game is in map-tool mode: results are
// not recorded and stages are built for editing.
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "game/manager/HingeJointStruce.h"
#include "game/stage/HingeModel.h"

namespace canopy {

class EditInformation : public engine::Component {
public:
    static EditInformation* getInstance();

    int StageNumber = 1;
    int TwoStarScore = 0;
    int ThreeStarScore = 0;
    std::vector<HingeJointStruce> hingeObjects;
    static inline int staticScore = 0;
    static inline int staticTarget = 0;

    int MaxTarget() const { return maxTarget; }
    int MaxScore() const { return maxScore; }
    int getStageNumber() const { return StageNumber; }
    // True from startRunning() on: the stage is being played.
    bool isRunning() const { return running; }
    bool isResetting() const { return resetting; }

    void awake() override;
    void update() override;
    void onDestroy() override;

    // The run begins: totals, hinge set-up and gathering, then the stage plays.
    void startRunning();
    // The gathering of a run without the run: totals, chain names and hinges, the layout text.
    void gatherLayout();
    // Writes the gathered text as the file of StageNumber.
    void saveBtn();

    // Design mode.
    void changeScene();
    // Builds stage StageNumber into the scene and rebuilds the chain table; false when the
    // stage produced nothing.
    bool loadStage();
    void resetStage();

    // Called by the map builder while it loads a stage into the tool.
    void setJointStruceNumber(int jointSetNumber, const std::vector<std::string>& allJointNames);
    void jointSetting(int objectSetNumber);

    bool findAndAddInstanceID(int id);
    bool findInstanceID(int id) const;

    // The star thresholds for a stage number and block total, as changeScene() sets them.
    struct Thresholds {
        int two, three;
    };
    static Thresholds thresholdsFor(int stageNumber, int total);
    // The chains that rebuild the hinges of a stage file, or why there are none.
    static std::variant<std::vector<HingeModel::Chain>, std::string> chainsOfFile(
        const std::vector<ObjectData>& records);

private:
    void hingeSetUp();
    void rebuildChainTable(const std::vector<engine::GameObject*>& built);
    void keepFileHinges(const std::vector<ObjectData>& records, const std::vector<engine::GameObject*>& built);
    engine::Sequence resetSequence();

    int maxTarget = 0;
    int maxScore = 0;
    int nowStageNumber = 0;
    std::vector<int> allHingeJointIDList;
    std::vector<std::string> allLoadJointNames;
    std::vector<int> loadJointObjectsSizes;
    bool running = false;
    bool resetting = false;

    static inline EditInformation* instance_ = nullptr;
};

}  // namespace canopy
