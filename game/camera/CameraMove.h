#pragma once
// Moves a stage camera: follows the thrown monkey, glides back to the launcher when the monkey
// settles, leaves or the player taps, and otherwise lets one finger drag the view within
// limits that grow as the camera zooms in (fully zoomed out it cannot move at all).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec.h"

namespace engine {
class Camera;
}

namespace canopy {

class ShootingTree;
class Monkey;
class CameraPinchToZoom;

class CameraMove : public engine::Component {
public:
    enum class CameraState { FOLLOW_MONKEY = 0, FOLLOW_TREE, NONE };
    enum class NonTouch { Reset = 0, Moving, Freeze };

    float zoomDownPoint = 0.5f;
    float dragSpeed = 0.01f;
    float minMaxPer = 0.35f;

    void start() override;
    void lateUpdate() override;

    void setState(CameraState s);
    CameraState getState() const { return state; }
    NonTouch getNonTouch() const { return nonTouch; }

    // The limits at the current zoom: slack M, horizontal bound B and the lowest height.
    struct Limits {
        float slack = 0, bound = 0, lowest = 0;
    };
    Limits limits() const;

private:
    void changeState();
    engine::Sequence returnTimer();
    void followMonkeyFrame(const Limits& l);
    void freeFrame(const Limits& l);
    void switchBack(const Limits& l);
    void stepTowards(engine::Vec2 target, float fraction);
    float maxZoom() const;

    CameraState state = CameraState::NONE;
    engine::Ref<ShootingTree> tree;
    engine::Ref<Monkey> followMonkey;
    engine::Ref<CameraPinchToZoom> pinchZoom;
    engine::Vec2 previousPosition;
    float timeDragStarted = 0;
    bool isOneAndTreeTouch = true;
    engine::Vec2 v2Distance;
    engine::Vec2 v2NowPosition;
    int touchCheckCount = 0;
    engine::Ref<engine::Camera> cam;
    NonTouch nonTouch = NonTouch::Reset;
    // Whether the followed monkey could still use its skill at the end of the last frame: the
    // tap that spends the skill belongs to the skill, not to the camera.
    bool skillWasAvailable = false;
};

}  // namespace canopy
