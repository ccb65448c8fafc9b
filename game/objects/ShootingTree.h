#pragma once
// The launcher: a tree with an elastic band. Owns the queue of monkeys placed beside it, loads
// one at a time into the band, lets the player pull it back within a limit, throws on release
// with a speed that grows with the square of the pull, and forwards a tap in flight to the
// flying monkey's skill. It also draws the band strands, the aiming guide and the dashed
// flight trails; every line's texture repeats twice per world unit of its length.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec.h"
#include "engine/render/Sprite.h"
#include "game/manager/Enums.h"
#include "game/monkeys/Monkey.h"

namespace engine {
class Transform;
class LineRenderer;
class GameObject;
}  // namespace engine

namespace canopy {

class CameraMove;

class ShootingTree : public engine::Component {
public:
    enum class TreeState { IDLE = 0, SHOT, THOW };

    engine::Ref<engine::GameObject> DefaultPos;
    engine::Ref<engine::LineRenderer> shotFrontPosition;
    engine::Ref<engine::LineRenderer> shotBackPosition;
    engine::Ref<engine::LineRenderer> guideLineRengerer;
    engine::Ref<engine::LineRenderer> movingLineRengerer;
    engine::Ref<engine::LineRenderer> subMovingLineRengerer1;
    engine::Ref<engine::LineRenderer> subMovingLineRengerer2;
    engine::Ref<engine::GameObject> idleBandObj;
    engine::Ref<engine::GameObject> shotBandObj;
    double moveLen = 0;
    engine::Sprite guideNormalMat;
    engine::Sprite guideAdmobMat;

    void start() override;
    void update() override;

    void setMonkeys();
    void setCurMonkey(int index);
    int getCurMonkeyIndex() const { return curMonkeyCount; }
    // Monkeys thrown from the band in this stage, continue monkeys included.
    int getThrownCount() const { return thrownCount_; }
    Monkey* getMonkey(int index) const;
    int getMonkeysLength() const { return monkeysSet ? static_cast<int>(monkeys.size()) : 0; }
    TreeState getState() const { return state; }
    float getMaxDistance() const { return maxDistance; }
    void addMonkeys();
    void callUseSkilMonkey(MonkeyType type);

    // The pull limit for a monkey at angle `a` degrees around the rest point.
    static float pullLimit(float maxDistance, float angleDegrees);

    // Band, guide and trails.
    void drawTreeLines(engine::Vec3 location, engine::Vec3 curMonkeyPos);
    void resetTreeLines();
    void drawGuideLine(float distance);
    void resetGuideLine();
    void changeGuideTexture(bool isAdd);
    void drawMovingLine(engine::Vec3 position);
    void drawSubMovingLines(int index, engine::Vec3 position);
    void endMovingLine();
    void endSubMovingLine(int index);
    void resetMovingLines();
    // Number of guide points: 7, 3 in Hard mode; 14 and 5 with the longer guide.
    static int guidePointCount(bool hard, bool longer);
    // The length a trail of length `length` is trimmed or stretched to so its dashes end
    // cleanly (unchanged when its dash phase is already clean).
    static double cleanTrailLength(double length);

    engine::Vec3 restPoint() const;

    // The queue as a run report shows it: one record per monkey, the last one kept for a
    // monkey that has left.
    std::vector<Monkey::FlightRecord> queueRecords() const;
    void keepRecord(const Monkey& monkey);

private:
    engine::Sequence waitSetCurMonkey(int index);
    void cancelPull(bool showItems);
    void setBands(bool pulling);
    void raiseLargeMonkeys(int from, const char* errorText);
    // Adds a point unless it lies within 0.15 of the last one; false when dropped.
    static bool addPoint(engine::LineRenderer& line, engine::Vec3 p);
    static void trimEnd(engine::LineRenderer& line, double newLength);
    bool hardMode() const;

    TreeState state = TreeState::IDLE;
    float maxDistance = 1.6f;
    int curMonkeyCount = 0;
    int thrownCount_ = 0;
    float cutStartOffsetX = 0.3f, cutEndOffsetX = 0.7f;
    float guideLineOffsetX = 1;
    std::vector<engine::Ref<Monkey>> monkeys;
    std::vector<std::uint64_t> monkeyIds;
    std::vector<Monkey::FlightRecord> keptRecords;
    bool monkeysSet = false;
    std::vector<engine::Vec3> v3MonkeyPositions;
    bool slotsSet = false;
    std::vector<engine::Ref<CameraMove>> cameraMoves;
};

}  // namespace canopy
