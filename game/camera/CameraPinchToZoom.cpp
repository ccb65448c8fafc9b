/*
 * Eases an orthographic camera's size towards a target that a pinch, setSize or the pulled band
 * sets. The view opens at maxZoom, and update then changes the camera's live size through a
 * reference. The main camera has its own floor and easing rate, and zooming pauses while the main
 * camera's CameraMove is following or gliding back.
 */
#include "game/camera/CameraPinchToZoom.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/camera/CameraMove.h"
#include "game/manager/GameData.h"
#include "game/manager/StageManager.h"
#include "game/manager/StageUIManager.h"
#include "game/objects/ShootingTree.h"

namespace canopy {

using engine::Input;

void CameraPinchToZoom::start() {
    camera = getComponent<engine::Camera>();
    cameraMove = getComponent<CameraMove>();
    if (camera) camera->orthographicSize = std::clamp(camera->orthographicSize, minZoom, maxZoom);
    // Taken before setSize(maxZoom) overwrites the size, because a camera other than the main one
    // uses it as its floor while the band is pulled. A camera set to 4 keeps startSize 4 although
    // it opens at 5.25.
    startSize = camera ? camera->orthographicSize : maxZoom;
    tree = engine::SceneManager::findObjectOfType<ShootingTree>();
    findMain();
    setSize(maxZoom);
}

void CameraPinchToZoom::findMain() {
    mainCamera = engine::Camera::main();
    mainCamMove = mainCamera ? mainCamera->getComponent<CameraMove>() : nullptr;
    mainCamPTZ = mainCamera ? mainCamera->getComponent<CameraPinchToZoom>() : nullptr;
}

bool CameraPinchToZoom::isMain() const { return camera && camera.get() == mainCamera.get(); }

// Size and target change together, so update finds no gap left to ease.
void CameraPinchToZoom::setSize(float s) {
    size = std::clamp(s, minZoom, maxZoom);
    if (camera) camera->orthographicSize = size;
}

float CameraPinchToZoom::getSize() const { return camera ? camera->orthographicSize : size; }

// The centre is the parent rig, not the camera, so dragging the camera has no effect. With maxZoom
// 5.25 and the rig at y 0, a world y of 5.25 gives 5.25 / 10.5 + 0.5 = 1. Without a main camera
// the answer is the middle of the view.
engine::Vec3 CameraPinchToZoom::wholeStageViewportPoint(engine::Vec3 world) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return {0.5f, 0.5f, 0};
    auto* zoom = cam->getComponent<CameraPinchToZoom>();
    float half = zoom ? zoom->maxZoom : cam->orthographicSize;
    engine::Transform* rig = cam->transform().parent();
    engine::Vec3 centre = rig ? rig->position() : engine::Vec3{};
    return {(world.x - centre.x) / (2 * half * cam->aspect()) + 0.5f, (world.y - centre.y) / (2 * half) + 0.5f, 0};
}

void CameraPinchToZoom::update() {
    if (!mainCamera) findMain();
    StageManager* stage = StageManager::getInstance();
    if (!stage || stage->getState() == StageManager::StageState::START) return;
    if (engine::Time::timeScale() != GameData::timeScale || !camera) return;
    if (mainCamMove && mainCamMove->getState() != CameraMove::CameraState::NONE) return;
    if (auto* events = engine::EventSystem::current())
        for (const engine::Touch& t : Input::touches())
            if (events->isPointerOverGameObject(t.fingerId)) return;

    float dt = engine::Time::deltaTime();
    float& ortho = camera->orthographicSize;
    bool pulling = tree && tree->getState() == ShootingTree::TreeState::SHOT;
    // While the band is pulled the view keeps most of the stage in sight.
    float floor = isMain() ? maxZoom * 0.85f : startSize - 0.1f;
    if (Input::touchCount() == 2) {
        engine::Touch a = Input::getTouch(0), b = Input::getTouch(1);
        if (a.deltaPosition.length() + b.deltaPosition.length() > 2.5f) {
            // Subtracting the deltas gives last frame's finger gap. At the default speeds a gap
            // growing from 200 to 240 shifts the target by 4 * -40 * 0.15 * 0.05 = -1.2, so size
            // 5.25 aims at 4.05, or at 4.46 on the main camera while the band is pulled.
            float prev = engine::Vec2::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
            float cur = engine::Vec2::distance(a.position, b.position);
            // Spreading the fingers zooms in.
            size = std::clamp(ortho + ZoomSpeed * (prev - cur) * orthoZoomSpeed * 0.05f, minZoom, maxZoom);
            if (pulling) size = std::max(size, isMain() ? maxZoom * 0.85f : startSize);
            ortho += (size - ortho) * std::clamp(dt * ZoomSpeed, 0.0f, 1.0f);
            // The item buttons are offered only while the view is zoomed out far enough.
            if (StageUIManager* hud = StageUIManager::getInstance(); isMain() && hud && !hud->getItemBtnChacking())
                startSequence(hud->waitItemButtonsOnOff());
        }
    } else {
        if (pulling && floor > ortho) {
            size = floor;
            ortho += (size - ortho) * std::clamp(ZoomSpeed * dt, 0.0f, 1.0f);
        }
        // Easing rests once the size is within 0.2 of the target.
        if (std::fabs(size - ortho) > 0.2f)
            ortho += (size - ortho) * std::clamp(dt * ZoomSpeed * (isMain() ? 1.25f : 0.75f), 0.0f, 1.0f);
    }
    // CameraMove subtracts this size from maxZoom, so a larger one would make its slack negative.
    if (ortho > maxZoom) ortho = maxZoom;
}

}  // namespace canopy
