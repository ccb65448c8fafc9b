#pragma once
// Runs one stage from the start of the stage scene until its result: builds it, hands the
// monkeys to the launcher, switches block and target physics on, counts targets, bonus
// pick-ups and finished monkeys, waits for everything to rest at the end of a turn, decides
// clear or fail, grants continues and records the stars.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec.h"

namespace engine {
class RectTransform;
class CanvasScaler;
}  // namespace engine

namespace canopy {

class Brick;
class ShootingTree;

class StageManager : public engine::Component {
public:
    enum class StageState { START = 0, PLAY, CLEAR, FAIL, GOON, RESULT };
    static std::string_view stateName(StageState s);

    static StageManager* getInstance();

    int nowScore = 0;
    engine::Vec2 v2Wind{};
    float windPower = 0;
    // The wind's angle in degrees above (positive) or below (negative) the horizon.
    float windAngle = 0;
    bool isTutorialStage = false;
    bool isSkipusing = false;
    bool isAddGuideLine = false;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationFocus(bool focused) override;

    StageState getState() const { return state; }
    int getAllTargetsNumber() const { return allTargetsNumber; }
    int getNowStageNumber() const { return stageNumber; }
    int getGoOnCount() const { return goonCount; }
    int getNowGetBonus() const { return nowGetBonus; }
    bool getIsStopChacking() const { return isStopChacking; }
    int getNowGetTargets() const { return nowGetTargets; }
    int getTwoStarScore() const { return twoStarScore; }
    int getThreeStarScore() const { return threeStarScore; }
    int getNowMonkey() const { return nowMonkey; }

    void setState(StageState s);
    void changeState();
    void setAllTargetsNumber(int number);
    void setNowStageNumber(int number);
    void getTargets(int id);
    void getBonusPoints(int id);
    void exitMonkey(int id);
    void setGoOnCount(int count);
    void goonStage();
    void pause();
    void resume();
    void pauseButton();
    void changeResolution();

    // Scoring and stars.
    void addScore(int score);
    void setScores(int two, int three);
    int getStar();
    int starsFor(int score) const;
    void addGuideLineScale(bool isAdd);

    // Items: from stock, else bought for gold on the spot (the item-fail pop-up when the gold
    // is short). `itemNumber` is the ITEM value.
    void useItem(int itemNumber);
    static constexpr int kItemPrice[3] = {150, 200, 300};

    // Stage modes, applied once when the stage starts.
    void windSetting(int _stageNumber);
    // A wind given from outside (the command line) in place of the drawn one: the angle in
    // degrees, negative blowing downward, and the strength.
    struct WindChoice {
        float angle, power;
    };
    static inline std::optional<WindChoice> windOverride;
    void strongSetting();
    // How many targets the strong mode tied with a vine.
    int getStartingVines() const { return startingVines; }

    // The rest check of the end of a turn (started by the stage rules; exposed for tests).
    void startStopCheck();

private:
    engine::Sequence ironLock();
    engine::Sequence countTarget();
    engine::Sequence objectAllStopChack();
    engine::Sequence clearSequence();
    engine::Sequence failSequence();
    engine::Sequence addAllMonkeyScore(int allMonkey);
    engine::Sequence pressAnimation(engine::Ref<engine::RectTransform> rect);
    engine::Sequence earthQuake();
    engine::Sequence snowStorm();
    engine::Sequence targetAcquisition();
    bool isMapToolMode() const;
    void logContinueEvent();

    int allTargetsNumber = 0;
    StageState state = StageState::START;
    int twoStarScore = 10000000;
    int threeStarScore = 10000000;
    bool isStopChacking = false;
    int nowMonkey = 0;
    int maxMonkey = 0;
    int nowGetTargets = 0;
    std::vector<int> targetsID;
    std::vector<int> monkeyID;
    std::vector<int> bonusID;
    int goonCount = 0;
    int nowGetBonus = 0;
    std::vector<engine::Ref<Brick>> bricks;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<ShootingTree> tree;
    bool isButtonAnimPlaying = false;
    bool isAddAllScoreEnd = false;
    int stageNumber = 0;
    int startingVines = 0;

    static inline StageManager* instance_ = nullptr;
};

}  // namespace canopy
