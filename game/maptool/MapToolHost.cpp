/*
 * Passes the scene's start on to the session and sets up camera, time and stage controller when
 * the session answers with beginDesign() or beginPlay().
 */
#include "game/maptool/MapToolHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/manager/EditInformation.h"
#include "game/maptool/MapToolSession.h"

namespace canopy {

void MapToolHost::start() {
    // Needs the EditInformation on the same object; without it the session is never told.
    if (auto* info = getComponent<EditInformation>()) MapToolSession::get().sceneStarted(*info, *this);
}

void MapToolHost::beginDesign() {
    engine::Time::setTimeScale(0);
    if (engine::Camera* cam = engine::Camera::main()) {
        const MapToolSession::View& v = MapToolSession::get().view();
        cam->transform().setPosition({v.center.x, v.center.y, -10});
        // A kept size of zero leaves the camera its own size.
        if (v.size > 0) cam->orthographicSize = v.size;
    }
}

void MapToolHost::beginPlay() {
    // The stage plays in the whole window, as in the game.
    if (engine::Camera* cam = engine::Camera::main()) cam->rect = {0, 0, 1, 1};
    if (controller) controller->setActive(true);
}

}  // namespace canopy
