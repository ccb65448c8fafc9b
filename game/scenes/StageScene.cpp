#include "game/scenes/StageScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ScalesWithInterface.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraMove.h"
#include "game/camera/CameraPinchToZoom.h"
#include "game/camera/CameraShake.h"
#include "game/content/EffectContent.h"
#include "game/content/ItemContent.h"
#include "game/manager/StageManager.h"
#include "game/manager/StageUIManager.h"
#include "game/objects/ShootingTree.h"
#include "game/platform/LanguageText.h"
#include "game/replay/ReplayPlayback.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplaySession.h"
#include "game/replay/StageFrames.h"
#include "game/scenes/StageHud.h"
#include "game/scenes/UiBuilder.h"

namespace canopy {

using engine::GameObject;
using engine::Scene;
using engine::SpriteLibrary;
using engine::Vec3;

namespace {

// The launcher art is 2.5 x 4 units with the fork tips 3.6 up; it stands at 0.75 scale.
constexpr float kTreeScale = 0.75f;

engine::SpriteRenderer& sprite(GameObject& o, const char* name, const char* layer, int order) {
    auto& r = o.addComponent<engine::SpriteRenderer>(SpriteLibrary::get(name));
    r.setSortingLayerName(layer);
    r.sortingOrder = order;
    return r;
}

// Sets only the look of the band; the line gets no points here. The local position places the
// object at its fork tip.
engine::LineRenderer& strand(Scene& s, GameObject& parent, const char* name, Vec3 local, int order) {
    auto& o = s.createObject(name, &parent.transform());
    o.transform().setLocalPosition(local);
    auto& line = o.addComponent<engine::LineRenderer>();
    line.startWidth = line.endWidth = 0.12f;
    line.setColor({0.36f, 0.2f, 0.12f, 1});
    line.texture = SpriteLibrary::get("Sprites/Objects/band_strand");
    line.setSortingLayerName("Monkey");
    line.sortingOrder = order;
    return line;
}

// The guide and the trails: a texture repeated along the line (twice per world unit).
engine::LineRenderer& dashedLine(Scene& s, GameObject& parent, const char* name, engine::Sprite texture, float width,
                                 int order) {
    auto& o = s.createObject(name, &parent.transform());
    auto& line = o.addComponent<engine::LineRenderer>();
    line.setWidth(width);
    line.texture = texture;
    line.textureMode = engine::LineTextureMode::Stretch;
    line.setSortingLayerName("Effect");
    line.sortingOrder = order;
    return line;
}

void buildLauncher(Scene& s) {
    GameObject& tree = s.createObject("ShootingTree");
    tree.tag = "ShootingTree";
    tree.transform().setLocalPosition({-7, -3.8f, 0});
    auto& art = s.createObject("Tree", &tree.transform());
    // Raises the picture by 1.5, half of its scaled height of 3. The front picture repeats this
    // offset and scale, and the two have to stay equal to line up.
    art.transform().setLocalPosition({0, 2.0f * kTreeScale, 0});
    art.transform().setLocalScale({kTreeScale, kTreeScale, 1});
    sprite(art, "Sprites/Objects/tree", "Default", 5);
    auto& front = s.createObject("TreeFront", &tree.transform());
    front.transform().setLocalPosition({0, 2.0f * kTreeScale, 0});
    front.transform().setLocalScale({kTreeScale, kTreeScale, 1});
    sprite(front, "Sprites/Objects/tree_front", "Front", 0);

    // Works out to 3.6 * 0.75 - 0.05 = 2.65 up and 0.3375 to each side, in the tree's own space.
    // The bands and the resting point derive from these, so a new tree scale carries them along.
    const float tipY = 3.6f * kTreeScale - 0.05f;
    const float tipX = 0.45f * kTreeScale;
    auto& rest = s.createObject("DefaultPos", &tree.transform());
    rest.transform().setLocalPosition({0, tipY - 0.15f, 0});
    auto& idle = s.createObject("IdleBand", &tree.transform());
    idle.transform().setLocalPosition({0, tipY - 0.05f, 0});
    sprite(idle, "Sprites/Objects/band_idle", "Monkey", -1);
    // A child of the resting point, so it follows whenever that point is moved.
    auto& shot = s.createObject("ShotBand", &rest.transform());
    sprite(shot, "Sprites/Objects/band_shot", "Monkey", 50);
    shot.setActive(false);

    auto& launcher = tree.addComponent<ShootingTree>();
    launcher.DefaultPos = &rest;
    launcher.idleBandObj = &idle;
    launcher.shotBandObj = &shot;
    // Order within the "Monkey" layer builds the depth of the sling: back strand -2, idle band -1,
    // shot band 50, front strand 60. The strands start at opposite tips, the back one on the
    // right.
    launcher.shotBackPosition = &strand(s, tree, "BandBack", {tipX, tipY, 0}, -2);
    launcher.shotFrontPosition = &strand(s, tree, "BandFront", {-tipX, tipY, 0}, 60);
    launcher.guideNormalMat = SpriteLibrary::get("Sprites/Objects/guide_dot");
    launcher.guideAdmobMat = SpriteLibrary::get("Sprites/Objects/guide_dot_long");
    // Starts with the normal dots; the longer ones are kept in guideAdmobMat so the launcher can
    // swap the texture.
    launcher.guideLineRengerer = &dashedLine(s, tree, "GuideLine", launcher.guideNormalMat, 0.16f, 70);
    auto dashes = SpriteLibrary::get("Sprites/Objects/trail_dashes");
    launcher.movingLineRengerer = &dashedLine(s, tree, "MovingLine", dashes, 0.12f, 0);
    launcher.subMovingLineRengerer1 = &dashedLine(s, tree, "SubMovingLine1", dashes, 0.1f, 0);
    launcher.subMovingLineRengerer2 = &dashedLine(s, tree, "SubMovingLine2", dashes, 0.1f, 0);
}

// Only a tag and a box: the zone has no behaviour of its own, so whatever reacts to it has to
// recognise the "DestroyObject" tag.
void killZone(Scene& s, const char* name, Vec3 position, engine::Vec2 size) {
    GameObject& z = s.createObject(name);
    z.tag = "DestroyObject";
    z.transform().setLocalPosition(position);
    z.addComponent<engine::BoxCollider2D>().setSize(size);
}

}  // namespace

GameObject& buildStageSetUp(Scene& s) {
    GameObject& all = s.createObject("AllCamera");
    GameObject& cam = s.createObject("Main Camera", &all.transform());
    cam.tag = "MainCamera";
    cam.transform().setLocalPosition({0, 0, -10});
    auto& camera = cam.addComponent<engine::Camera>();
    camera.orthographicSize = 5.25f;
    camera.backgroundColor = {0.55f, 0.8f, 0.95f, 1};
    // Zoomed in to at most 3 units half height; the limits of the drag grow as it zooms in.
    auto& zoom = cam.addComponent<CameraPinchToZoom>();
    zoom.minZoom = 4.2f;  // zoomed in as far as it goes the floor is still in sight
    zoom.maxZoom = 5.25f;
    zoom.ZoomSpeed = 8.0f;
    auto& move = cam.addComponent<CameraMove>();
    move.zoomDownPoint = 0.6f;
    move.dragSpeed = 0.4f;  // the step is eased in at the frame time, so this is large
    move.minMaxPer = 0.4f;
    auto& shake = all.addComponent<CameraShake>();
    shake.size = 0.18f;
    shake.time = 1.0f;
    // Split-off monkeys and the gibbon's rock part from their monkey on a layer of their own,
    // which touches neither that monkey nor itself: the two split-off monkeys are born at one
    // point and would otherwise knock each other off their headings.
    engine::Physics2D::setLayerCollision(engine::LayerMask::kSubMonkey, engine::LayerMask::kMonkey, false);
    engine::Physics2D::setLayerCollision(engine::LayerMask::kSubMonkey, engine::LayerMask::kSubMonkey, false);

    s.createObject("Map");
    s.createObject("Build");
    s.createObject("chackFreeze1");
    s.createObject("chackFreeze2");
    buildLauncher(s);

    // Anything that falls or flies off the playfield ends here.
    killZone(s, "KillZoneBottom", {0, -9.5f, 0}, {80, 4});
    killZone(s, "KillZoneLeft", {-21, 0, 0}, {4, 60});
    killZone(s, "KillZoneRight", {21, 0, 0}, {4, 60});

    content::buildEffects(s);
    content::buildItemProps(s);
    buildStageHud(s);
    GameObject& controller = s.createObject("StageManager");
    controller.addComponent<StageManager>();
    return controller;
}

// The banner of a watched replay, at the foot of the view: what it is, exit and skip.
void buildReplayWatch(Scene& s, GameObject& controller) {
    auto& playback = controller.addComponent<ReplayPlayback>();
    GameObject* canvas = s.find("StageCanvas");
    if (!canvas) return;
    UiBuilder b{s};
    GameObject& banner = b.node("ReplayBanner", *canvas, {0.5f, 0}, {0, 14}, {330, 76});
    banner.addComponent<engine::ScalesWithInterface>();  // its buttons grow with the interface
    b.picture(b.fill("Plate", banner), "Sprites/UI/hud_plate", {1, 1, 1, 0.92f});
    b.text(b.at("Label", banner, {0, 2}, {170, 48}), LanguageText::get("replay.banner"), 30, {1, 0.96f, 0.84f, 1});
    GameObject& exit = b.at("ExitReplay", banner, {-124, 0}, {64, 64});
    b.picture(exit, "Sprites/UI/btn_close");
    GameObject& skip = b.at("SkipReplay", banner, {124, 0}, {64, 64});
    b.picture(skip, "Sprites/UI/btn_skip");
    playback.banner = &banner;
    playback.exitButton = exit.getComponent<engine::RectTransform>();
    playback.skipButton = skip.getComponent<engine::RectTransform>();
}

void registerStageScene() {
    engine::SceneManager::registerScene("StageScene", [](Scene& s) {
        // The play's seed and clocks first: a watched replay starts from its own.
        const bool watching = ReplaySession::stageBuilding();
        StageFrames::markStart();
        GameObject& controller = buildStageSetUp(s);
        if (watching)
            buildReplayWatch(s, controller);
        else
            controller.addComponent<ReplayRecorder>();
    });
}

}  // namespace canopy
