/*
 * Sets up the map tool on top of an ordinary stage scene. The stage objects come first, then the
 * backgrounds to pick from, then the editor objects, which need pointers to what the stage set-up
 * made. Whether a test play is pending decides if the play-only parts stay on.
 */
#include "game/scenes/MapToolScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/camera/CameraMove.h"
#include "game/camera/CameraPinchToZoom.h"
#include "game/camera/CameraShake.h"
#include "game/manager/EditInformation.h"
#include "game/manager/GameData.h"
#include "game/manager/GameManager.h"
#include "game/maptool/MapToolHost.h"
#include "game/maptool/MapToolSession.h"
#include "game/objects/ShootingTree.h"
#include "game/scenes/StageScene.h"

namespace canopy {

namespace {

void build(engine::Scene& s) {
    GameManager::getInstance();
    engine::GameObject& controller = buildStageSetUp(s);
    // The stage controller waits for test play.
    controller.setActive(false);

    // Children follow the order of skeletonBackgrounds, and only the first starts active. Without
    // GameData the parent stays empty.
    engine::GameObject& skeleton = s.createObject("BackgroundSkeleton");
    if (GameData* data = GameData::getInstance())
        for (std::size_t i = 0; i < data->skeletonBackgrounds.size(); ++i)
            s.instantiate(data->skeletonBackgrounds[i], {}, 0, &skeleton.transform()).setActive(i == 0);

    engine::GameObject& tool = s.createObject("EditInformation");
    tool.addComponent<EditInformation>();
    auto& host = tool.addComponent<MapToolHost>();
    host.controller = &controller;
    // Collects the HUD canvases, so it has to run after buildStageSetUp(). Only root objects are
    // looked at; a canvas nested deeper is not added to playOnly.
    for (engine::Transform* root : s.roots())
        if (root->gameObject().getComponent<engine::Canvas>()) host.playOnly.emplace_back(&root->gameObject());
    // In design mode the HUD stays hidden, the launcher still and the camera the tool's own.
    if (!MapToolSession::get().playPending()) {
        // When a test play is pending this is all skipped, and the HUD, launcher and camera
        // components keep the state the stage set-up gave them.
        for (auto& hud : host.playOnly) hud->setActive(false);
        if (auto* tree = s.findObjectOfType<ShootingTree>(true)) tree->setEnabled(false);
        for (auto* c : s.findObjectsOfType<CameraMove>(true)) c->setEnabled(false);
        for (auto* c : s.findObjectsOfType<CameraPinchToZoom>(true)) c->setEnabled(false);
        for (auto* c : s.findObjectsOfType<CameraShake>(true)) c->setEnabled(false);
    }
}

}  // namespace

void registerMapToolScene() { engine::SceneManager::registerScene("MapToolScene", build); }

}  // namespace canopy
