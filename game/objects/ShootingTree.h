#pragma once
// The launcher: a tree with an elastic band. Owns the queue of monkeys placed beside it, loads
// one at a time into the band, lets the player pull it back within a limit, throws on release
// with a speed that grows with the square of the pull, and forwards a tap in flight to the
// flying monkey's skill.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec.h"
#include "game/manager/Enums.h"

namespace engine {
class Transform;
class LineRenderer;
class GameObject;
}  // namespace engine

namespace canopy {

class Monkey;

class ShootingTree : public engine::Component {
public:
    enum class TreeState { IDLE = 0, SHOT, THOW };

    engine::Ref<engine::GameObject> DefaultPos;
    engine::Ref<engine::GameObject> idleBandObj;
    engine::Ref<engine::GameObject> shotBandObj;
    engine::Ref<engine::LineRenderer> shotFrontPosition;
    engine::Ref<engine::LineRenderer> shotBackPosition;
    engine::Ref<engine::LineRenderer> guideLineRengerer;
    engine::Ref<engine::LineRenderer> movingLineRengerer;
    double moveLen = 0;

    void start() override;
    void update() override;

    void setMonkeys();
    void setCurMonkey(int index);
    int getCurMonkeyIndex() const { return curMonkeyCount; }
    Monkey* getMonkey(int index) const;
    int getMonkeysLength() const { return monkeysSet ? static_cast<int>(monkeys.size()) : 0; }
    TreeState getState() const { return state; }
    float getMaxDistance() const { return maxDistance; }
    void addMonkeys();
    void callUseSkilMonkey(MonkeyType type);

    // The pull limit for a monkey at angle `a` degrees around the rest point.
    static float pullLimit(float maxDistance, float angleDegrees);

    // Band and trail drawing; the launcher-lines issue draws these.
    void changeGuideTexture(bool isAdd);
    void drawMovingLine(engine::Vec3 position);
    void endMovingLine();
    void endSubMovingLine(int index);

    engine::Vec3 restPoint() const;

private:
    engine::Sequence waitSetCurMonkey(int index);
    void cancelPull(bool showItems);
    void clearBand();
    void clearGuide();
    void drawGuide(float pull);
    void setBands(bool pulling);
    void raiseLargeMonkeys(int from, const char* errorText);

    TreeState state = TreeState::IDLE;
    float maxDistance = 1.6f;
    int curMonkeyCount = 0;
    float cutStartOffsetX = 0.3f, cutEndOffsetX = 0.7f;
    float guideLineOffsetX = 1;
    std::vector<engine::Ref<Monkey>> monkeys;
    bool monkeysSet = false;
    std::vector<engine::Vec3> v3MonkeyPositions;
    bool slotsSet = false;
};

}  // namespace canopy
