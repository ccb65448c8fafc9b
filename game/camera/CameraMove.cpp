/*
 * Drives a stage camera as a small state machine that lateUpdate runs once per frame. States
 * change through setState, whose entry step prepares what the frame code then uses: the monkey to
 * follow, or the distance to glide back. FOLLOW_TREE ends by a timer that returns to NONE, the
 * state in which touches drag the view. The limits are worked out afresh in each active frame from
 * the current zoom, so a pinch widens or narrows the room to move at once.
 */
#include "game/camera/CameraMove.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/camera/CameraPinchToZoom.h"
#include "game/manager/GameData.h"
#include "game/manager/StageManager.h"
#include "game/monkeys/Monkey.h"
#include "game/objects/ShootingTree.h"

namespace canopy {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

void CameraMove::start() {
    pinchZoom = getComponent<CameraPinchToZoom>();
    tree = engine::SceneManager::findObjectOfType<ShootingTree>();
    cam = getComponent<engine::Camera>();
    state = CameraState::NONE;
}

// Without a pinch component the camera's own size counts as the limit, so limits() gives a slack
// and bound of 0.
float CameraMove::maxZoom() const { return pinchZoom ? pinchZoom->maxZoom : (cam ? cam->orthographicSize : 0.0f); }

// With maxZoom 5.25, size 3 and the default fields, slack is 2.25, bound is 2.25 * 5.25 * 0.35 =
// 4.13 and lowest is -(2.25 - 0.5) = -1.75. At size 5 the slack of 0.25 is under zoomDownPoint, so
// lowest stays 0.
CameraMove::Limits CameraMove::limits() const {
    Limits l;
    float mz = maxZoom();
    l.slack = cam ? mz - cam->orthographicSize : 0.0f;
    l.bound = l.slack * mz * minMaxPer;
    l.lowest = l.slack > zoomDownPoint ? -(l.slack - zoomDownPoint) : 0.0f;
    return l;
}

// The entry step runs on a real change alone: setting the current state again neither starts
// another return timer nor resets the tap count.
void CameraMove::setState(CameraState s) {
    if (s == state) return;
    state = s;
    changeState();
}

void CameraMove::changeState() {
    if (state == CameraState::FOLLOW_MONKEY) {
        touchCheckCount = 0;
        followMonkey = tree ? tree->getMonkey(tree->getCurMonkeyIndex()) : nullptr;
        skillWasAvailable = followMonkey && followMonkey->getIsPossibleSkil();
    } else if (state == CameraState::FOLLOW_TREE) {
        followMonkey = nullptr;
        float b = limits().bound;
        float treeX = tree ? tree->transform().position().x : 0.0f;
        v2Distance.x = std::clamp(treeX, -b, b) - transform().localPosition().x;
        startSequence(returnTimer());
    }
}

// The half second matches the factor 2 in lateUpdate: moving v2Distance * dt * 2 per frame adds up
// to the whole distance after 0.5 s. Changing one without the other would stop the glide short of
// the launcher or carry it past.
engine::Sequence CameraMove::returnTimer() {
    co_await engine::waitSeconds(0.5);
    if (state != CameraState::NONE) setState(CameraState::NONE);
}

// Closes the given fraction of the gap in x and y and keeps z. From x 0 towards 4, a fraction of
// 0.1 moves to 0.4; 1 lands on the target.
void CameraMove::stepTowards(Vec2 target, float fraction) {
    Vec3 p = transform().localPosition();
    transform().setLocalPosition({p.x + (target.x - p.x) * fraction, p.y + (target.y - p.y) * fraction, p.z});
}

void CameraMove::switchBack(const Limits& l) {
    // Written before setState because the entry step fills in x alone.
    v2Distance.y = l.lowest - transform().localPosition().y;
    setState(CameraState::FOLLOW_TREE);
}

namespace {
bool anyTouchOverInterface() {
    auto* events = engine::EventSystem::current();
    if (!events) return false;
    for (const engine::Touch& t : Input::touches())
        if (events->isPointerOverGameObject(t.fingerId)) return true;
    return false;
}
}  // namespace

void CameraMove::lateUpdate() {
    if (!StageManager::getInstance() || engine::Time::timeScale() != GameData::timeScale) return;
    // A touch on the interface holds back following and gliding for the frame too, not just
    // dragging.
    if (anyTouchOverInterface()) return;
    Limits l = limits();
    v2NowPosition.y = l.lowest;
    float dt = engine::Time::deltaTime();
    switch (state) {
        case CameraState::FOLLOW_MONKEY:
            followMonkeyFrame(l);
            break;
        case CameraState::FOLLOW_TREE: {
            Vec3 p = transform().localPosition();
            p.x += v2Distance.x * dt * 2;
            p.y += v2Distance.y * dt * 2;
            if (p.y < l.lowest) p.y += (l.lowest - p.y) * std::clamp(dt * 5, 0.0f, 1.0f);
            transform().setLocalPosition(p);
            break;
        }
        case CameraState::NONE:
            freeFrame(l);
            break;
    }
}

void CameraMove::followMonkeyFrame(const Limits& l) {
    Monkey* m = followMonkey.get();
    if (!m || m->getState() == Monkey::MonkeyState::EXIT) {
        switchBack(l);
        return;
    }
    // The tap that uses the skill may already have cleared it by now, so last frame's value
    // decides. If the skill was still open then, the tap is not counted; the next two taps bring
    // touchCheckCount to 1 and 2, and the second sends the camera back.
    bool skillBefore = skillWasAvailable;
    skillWasAvailable = m->getIsPossibleSkil();
    if (Input::touchCount() > 0 && Input::getTouch(0).phase == TouchPhase::Began) {
        if (m->getState() == Monkey::MonkeyState::COLL) {
            switchBack(l);
            return;
        }
        // A tap while the skill could still be used belongs to the skill.
        if (m->getState() == Monkey::MonkeyState::THOW && !skillBefore && ++touchCheckCount >= 2) {
            switchBack(l);
            return;
        }
    }
    Vec3 mp = m->transform().position();
    // The max keeps the upper end of the height range from falling below the lower one, which
    // std::clamp requires.
    Vec2 target{std::clamp(mp.x, -l.bound, l.bound), std::clamp(mp.y, l.lowest, std::max(l.lowest, l.slack))};
    stepTowards(target, std::clamp(engine::Time::deltaTime() * 5, 0.0f, 1.0f));
}

void CameraMove::freeFrame(const Limits& l) {
    int fingers = Input::touchCount();
    auto clampNow = [&] {
        Vec3 p = transform().localPosition();
        transform().setLocalPosition({std::clamp(p.x, -l.bound, l.bound), 0, p.z});
    };
    if (fingers == 0) {
        clampNow();
        // Having no finger down is the one way out of Freeze.
        nonTouch = NonTouch::Reset;
        return;
    }
    if (fingers >= 2) clampNow();
    engine::Touch first = Input::getTouch(0);
    // This comes before the loop so that a finger ending in the same frame still leaves Freeze
    // behind.
    if (fingers == 1 && nonTouch == NonTouch::Reset) nonTouch = NonTouch::Moving;
    // A finger lifted off a pinch (the first or another) blocks dragging with the one left
    // until every finger is up.
    for (const engine::Touch& t : Input::touches())
        if (t.phase == TouchPhase::Ended) nonTouch = NonTouch::Freeze;

    if (first.phase == TouchPhase::Began) {
        timeDragStarted = static_cast<float>(engine::Time::time());
        engine::Touch drag = first;
        if (cam && tree) {
            Vec3 w = cam->screenToWorldPoint({first.position.x, first.position.y, 0});
            w.z = 0;
            GameData* data = GameData::getInstance();
            // Without game data the reach is 0, and since no distance is below 0 the touch counts
            // as away from the band.
            float reach = data ? data->ShootingMaxDistanceSetting : 0.0f;
            bool nearBand = Vec3::distance(w, tree->restPoint()) < reach;
            if (nearBand && fingers == 1)
                isOneAndTreeTouch = true;  // the player is grabbing the band
            else if (!nearBand)
                isOneAndTreeTouch = false;
            else
                drag = Input::getTouch(1);
        }
        previousPosition = drag.position;
        return;
    }
    if (first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled) return;

    if (engine::Time::time() - timeDragStarted > 0.05) {
        float d = 0;
        bool pulling = tree && tree->getState() == ShootingTree::TreeState::SHOT;
        // Previous minus current moves the view against the finger. A finger going 40 to the left
        // gives delta.x 40 and, at dragSpeed 0.01, a step of 0.4 to the right.
        Vec2 delta = previousPosition - first.position;
        if (!pulling && !isOneAndTreeTouch && std::fabs(delta.x) + std::fabs(delta.y) > 5 &&
            nonTouch == NonTouch::Moving) {
            Vec2 step = delta * dragSpeed;
            if (step.length() > 10) step = step.normalized() * 10;
            d = step.x;
        }
        previousPosition = first.position;
        float x = transform().localPosition().x + (fingers < 2 ? d : 0.0f);
        v2NowPosition.x = std::clamp(x, -l.bound, l.bound);
    }
    float fraction = std::clamp(engine::Time::deltaTime(), 0.0f, 1.0f);
    stepTowards(v2NowPosition, fraction);
    // With the default minMaxPer this edge lies about halfway to the bound (0.18 against 0.35): at
    // maxZoom 5.25 and slack 2.25 it is 2.13 of 4.13. Beyond it a second step in the same frame
    // makes the camera close in nearly twice as fast.
    float edge = 0.18f * maxZoom() * l.slack;
    float x = transform().localPosition().x;
    if (x < -edge || x > edge) stepTowards(v2NowPosition, fraction);
}

}  // namespace canopy
