/*
 * Builds a demonstration scene in code and registers it under the name "Sandbox". buildSandbox
 * creates the cameras, sprites, lines, trail, mesh, particles and interface in turn, using small
 * helpers that create an object or add a component and return a reference for further settings.
 * Motion comes from four small components that read Time each frame: they orbit, spin, scroll a
 * line's texture or restart particles. The objects are nearly independent of each other; the one
 * link made here is the button, which restarts the sparks through a Ref.
 */
#include "app/SandboxScene.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace canopy {

using namespace engine;

namespace {

// Circles its start point, so the trail behind it has something to follow.
struct Orbiter : Component {
    Vec3 centre;
    // Half the width of the path; its height is 0.6 of that, 0.72 units either side of the centre.
    float radius = 1.2f;
    // A full turn takes 2 pi / 2.4, about 2.6 seconds.
    float speed = 2.4f;  // radians per second
    // The centre is wherever the object stands at start, so it must be placed before then; a later
    // move is overwritten by update.
    void start() override { centre = transform().position(); }
    void update() override {
        // The angle comes from the total game time and not from a running sum, so frame length
        // adds no drift. At time 0 the object is at the right end of its path.
        float a = static_cast<float>(Time::time()) * speed;
        transform().setPosition(centre + Vec3{std::cos(a) * radius, std::sin(a) * radius * 0.6f, 0});
    }
};

// Turns its object at a steady rate; scaling by the frame time keeps the speed the same at any
// frame rate, and a negative value turns the other way.
struct Spinner : Component {
    float degreesPerSecond = 45;
    void update() override { transform().rotate(degreesPerSecond * Time::deltaTime()); }
};

// Runs the dashes of a line along it.
struct DashScroller : Component {
    float speed = -1.5f;  // tiles per second
    void update() override {
        // Does nothing on an object without a line. The offset adds up from frame to frame: at 60
        // frames a second it changes by -0.025 tiles each time.
        if (auto* line = getComponent<LineRenderer>()) line->textureOffset.x += speed * Time::deltaTime();
    }
};

// Re-fires the particle burst so a screenshot at any time shows particles in flight.
struct Refire : Component {
    float every = 1.2f;
    float clock = 0;
    void update() override {
        clock += Time::deltaTime();
        if (clock >= every) {
            // The time past the interval is dropped, so the real gap is a whole number of frames:
            // with frames of 0.5 s the burst fires every 1.5 s, not 1.2 s.
            clock = 0;
            if (auto* ps = getComponent<ParticleSystem>()) ps->play();
        }
    }
};

// An interface element under `parent` anchored at one point of it.
GameObject& uiElement(Scene& scene, const std::string& name, Transform& parent, Vec2 anchor, Vec2 pivot, Vec2 position,
                      Vec2 size) {
    GameObject& o = scene.createObject(name, &parent);
    auto& rt = o.addComponent<RectTransform>();
    // Both anchors get the same point, so the element keeps its given size instead of stretching
    // with the parent. `position` then runs from that point to the pivot.
    rt.setAnchors(anchor, anchor);
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return o;
}

Text& addText(GameObject& o, const std::string& text, float size, TextAlign align, Color color) {
    auto& t = o.addComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = align;
    t.color = color;
    // Text does not catch the pointer, so a press on a button's label reaches the button under it.
    t.raycastTarget = false;
    return t;
}

// Returns the renderer and not the object, so callers can tint it at once and still reach the
// object through it.
SpriteRenderer& addSprite(Scene& scene, const std::string& name, const std::string& picture, Vec3 position,
                          const std::string& layer, int order = 0, Vec3 scale = {1, 1, 1}) {
    GameObject& o = scene.createObject(name);
    o.transform().setPosition(position);
    o.transform().setLocalScale(scale);
    auto& r = o.addComponent<SpriteRenderer>(SpriteLibrary::get(picture));
    r.setSortingLayerName(layer);
    r.sortingOrder = order;
    return r;
}

// A six-pointed star with a light centre, the kind of shape a skeleton part or effect
// hands to a MeshRenderer.
std::vector<DrawItem> starMesh() {
    // One vertex in the middle and twelve on the rim, 13 in all, joined by 12 triangles with 36
    // indices.
    DrawItem item;
    Color centre{1, 0.97f, 0.7f, 1}, tip{0.95f, 0.45f, 0.15f, 1}, notch{0.98f, 0.75f, 0.2f, 1};
    item.vertices.push_back({{0, 0}, centre, {}});
    for (int i = 0; i < 12; ++i) {
        // Even steps are the tips at 0.75, odd steps the notches at 0.36, which makes six of each.
        float r = i % 2 == 0 ? 0.75f : 0.36f;
        // Rim points are 30 degrees apart, starting straight up at (0, r); the last one, i = 11,
        // is at 330 degrees.
        item.vertices.push_back({rotateDegrees({0, r}, 30.0f * i), i % 2 == 0 ? tip : notch, {}});
    }
    // Each triangle joins the centre, index 0, to two neighbouring rim points. The remainder
    // closes the ring: i = 11 gives 0, 12, 1, where a plain i + 2 would point past the last
    // vertex.
    for (int i = 0; i < 12; ++i) item.indices.insert(item.indices.end(), {0, 1 + i, 1 + (i + 1) % 12});
    return {item};
}

void buildSandbox(Scene& scene) {
    // Lives until the function returns, so everything below is created inside this scope.
    Scene::BuildScope build(scene);

    GameObject& camObj = scene.createObject("Main Camera");
    camObj.tag = "MainCamera";
    // Set back along z, because the sprites and lines all lie at z = 0.
    camObj.transform().setPosition({0, 0, -10});
    auto& cam = camObj.addComponent<Camera>();
    cam.orthographicSize = 5;
    cam.backgroundColor = {0.53f, 0.79f, 0.93f, 1};

    // A zoomed-out overview in the corner shows viewport rectangles and camera depth.
    GameObject& miniObj = scene.createObject("Overview Camera");
    miniObj.transform().setPosition({0, 0.5f, -10});
    auto& mini = miniObj.addComponent<Camera>();
    // Against the main camera's 5, this shows one and a half times as much in each direction.
    mini.orthographicSize = 7.5f;
    // Fractions of the window: at 1280x720 this is a 256 by 144 pixel area whose lower left corner
    // is at (736, 504). The overview caption at the end is anchored at the same 0.575, 0.7 and
    // must move with it.
    mini.rect = {0.575f, 0.7f, 0.2f, 0.2f};
    mini.depth = 1;
    mini.backgroundColor = {0.12f, 0.16f, 0.22f, 1};

    // Background layers.
    addSprite(scene, "Sky", "Sprites/Backgrounds/bg0_sky", {0, 0.6f, 0}, "Background", 0);
    // The background pictures share one layer, so their order numbers 0 to 3 alone decide which
    // covers which.
    addSprite(scene, "Far hills", "Sprites/Backgrounds/bg0_far", {0, -1.2f, 0}, "Background", 1);
    auto& cloud = addSprite(scene, "Cloud", "Sprites/Backgrounds/bg0_cloud", {3.5f, 3.3f, 0}, "Background", 2);
    cloud.color = {1, 1, 1, 0.85f};
    addSprite(scene, "Near hills", "Sprites/Backgrounds/bg0_near", {0, -2.6f, 0}, "Background", 3);
    addSprite(scene, "Floor", "Sprites/Ground/floor", {0, -4.35f, 0}, "Default", 0);

    // The launcher tree, and a mirrored copy through a negative scale.
    addSprite(scene, "Tree", "Sprites/Objects/tree", {-5.8f, -2.2f, 0}, "Objects", 0);
    // The negative x scale flips the picture; the size is 0.7 in both directions.
    addSprite(scene, "Tree mirrored", "Sprites/Objects/tree", {7.6f, -2.9f, 0}, "Objects", 0, {-0.7f, 0.7f, 1});

    // A small structure of blocks, rotated and tinted to show transforms and colour.
    addSprite(scene, "Platform", "Sprites/Ground/platform", {2.6f, -3.35f, 0}, "Objects", 1);
    // Orders rise with the pile: 1 for the platform, 2 for the lower blocks, 3 for the upper ones
    // and 4 for the bananas, so overlapping edges are drawn predictably.
    addSprite(scene, "Wood base", "Sprites/Blocks/wood_mrect", {2.6f, -2.95f, 0}, "Objects", 2);
    addSprite(scene, "Stone left", "Sprites/Blocks/stone_square", {1.85f, -2.45f, 0}, "Objects", 2);
    addSprite(scene, "Ice right", "Sprites/Blocks/ice_square", {3.35f, -2.45f, 0}, "Objects", 2);
    addSprite(scene, "Wood top", "Sprites/Blocks/wood_mrect", {2.6f, -1.95f, 0}, "Objects", 3);
    addSprite(scene, "Iron ball", "Sprites/Blocks/iron_circle", {2.6f, -1.2f, 0}, "Objects", 3);
    auto& tilted = addSprite(scene, "Tilted plank", "Sprites/Blocks/wood_lrect", {5.2f, -3.0f, 0}, "Objects", 2);
    tilted.transform().setLocalRotation(24);
    auto& ghost = addSprite(scene, "Ghost block", "Sprites/Blocks/ice_triangle", {4.9f, -1.6f, 0}, "Objects", 2);
    ghost.color = {1, 0.6f, 0.6f, 0.6f};
    auto& banana = addSprite(scene, "Bananas", "Sprites/Targets/bunch_2", {2.6f, -0.35f, 0}, "Objects", 4);
    banana.gameObject().addComponent<Spinner>().degreesPerSecond = 20;

    // The aiming guide: a dashed, tiled line whose dashes run towards the tree.
    GameObject& guide = scene.createObject("Guide line");
    auto& line = guide.addComponent<LineRenderer>();
    line.positions = {{-5.4f, -0.6f, 0}, {-3.6f, 0.9f, 0}, {-1.6f, 1.7f, 0}, {0.4f, 1.6f, 0}, {2.2f, 0.6f, 0}};
    line.setWidth(0.24f);
    line.texture = SpriteLibrary::get("Sprites/Objects/guide_dot_long");
    // If the dash picture cannot be had, the guide stays visible as a plain, slightly transparent
    // white line.
    if (!line.texture) line.setColor({1, 1, 1, 0.8f});
    // One picture per four widths gives 1 / 4 = 0.25. At a width of 0.24 a tile is 0.96 units
    // long, so the scroller's 1.5 tiles a second come to 1.44 units a second. Another picture
    // shape needs another scale.
    line.textureScale = {0.25f, 1};  // a 64x16 dash picture is four widths long
    line.setSortingLayerName("Effect");
    guide.addComponent<DashScroller>();

    // A plain tapering band next to it shows untextured widths and colour ramps.
    GameObject& band = scene.createObject("Band");
    auto& bandLine = band.addComponent<LineRenderer>();
    bandLine.positions = {{-6.6f, -0.3f, 0}, {-5.4f, -0.6f, 0}, {-4.9f, -0.3f, 0}};
    bandLine.startWidth = 0.16f;
    bandLine.endWidth = 0.08f;
    bandLine.startColor = {0.35f, 0.2f, 0.1f, 1};
    bandLine.endColor = {0.55f, 0.33f, 0.15f, 1};
    bandLine.setSortingLayerName("Objects");
    // Above the 4 of the bananas, the highest order given to a sprite in this layer.
    bandLine.sortingOrder = 5;

    // A comet with a fading trail.
    GameObject& comet = scene.createObject("Comet");
    // Becomes the centre of the orbit when the Orbiter added below starts.
    comet.transform().setPosition({-0.6f, 2.7f, 0});
    comet.transform().setLocalScale({0.7f, 0.7f, 1});
    auto& head = comet.addComponent<SpriteRenderer>(SpriteLibrary::get("Sprites/Targets/banana"));
    head.setSortingLayerName("Effect");
    head.sortingOrder = 2;
    auto& trail = comet.addComponent<TrailRenderer>();
    // At 2.4 radians a second, 0.6 s of trail covers 1.44 radians, a little under a quarter of the
    // orbit.
    trail.time = 0.6f;
    trail.startWidth = 0.32f;
    trail.endWidth = 0.02f;
    trail.startColor = {1, 0.9f, 0.3f, 0.95f};
    // Alpha runs down to 0, so the tail fades out instead of ending in a hard edge.
    trail.endColor = {1, 0.4f, 0.1f, 0};
    trail.setSortingLayerName("Effect");
    // One below the comet's picture, so the head covers the start of its own trail.
    trail.sortingOrder = 1;
    comet.addComponent<Orbiter>();

    // A mesh given in local space, turning.
    GameObject& star = scene.createObject("Star mesh");
    star.transform().setPosition({-2.6f, -2.3f, 0});
    // The mesh is built once in local space; the Spinner turns the object and leaves the vertices
    // alone.
    star.addComponent<MeshRenderer>().items = starMesh();
    star.getComponent<MeshRenderer>()->setSortingLayerName("Objects");
    star.addComponent<Spinner>().degreesPerSecond = -60;

    // A particle burst over the structure, fired again and again.
    GameObject& sparks = scene.createObject("Sparks");
    sparks.transform().setPosition({5.6f, 1.3f, 0});
    auto& ps = sparks.addComponent<ParticleSystem>();
    // 36 particles at once and 24 more after 0.2 s, both inside the 0.5 s duration.
    ps.bursts = {{0, 36}, {0.2f, 24}};
    ps.duration = 0.5f;
    // The second burst lasts until 0.2 + 1.1 = 1.3 s, slightly longer than Refire's 1.2 s, so
    // sparks are still in the air when the next burst starts.
    ps.startLifetime = 1.1f;
    ps.startSpeed = {1.5f, 4.0f};
    ps.startSize = 0.5f;
    ps.endSize = 0.15f;
    ps.startColor = {1, 0.85f, 0.25f, 1};
    ps.endColor = {1, 0.45f, 0.15f, 0.15f};
    ps.gravityModifier = 0.35f;
    ps.texture = SpriteLibrary::get("Sprites/Objects/star_burst");
    ps.setSortingLayerName("Effect");
    ps.playOnAwake = true;
    sparks.addComponent<Refire>();

    // Interface on a canvas scaled from 1280x720: a title plate, a caption and a button that
    // fires the sparks again.
    GameObject& canvasObj = scene.createObject("Canvas");
    canvasObj.addComponent<RectTransform>();
    canvasObj.addComponent<Canvas>();
    canvasObj.addComponent<CanvasScaler>();
    Transform& root = canvasObj.transform();

    // Anchor and pivot are both the upper left corner and y points up, so {12, -12} puts the plate
    // 12 units in from the left and 12 down from the top.
    GameObject& plate = uiElement(scene, "Title plate", root, {0, 1}, {0, 1}, {12, -12}, {720, 96});
    plate.addComponent<Image>().color = {0.08f, 0.16f, 0.12f, 0.55f};
    plate.getComponent<Image>()->raycastTarget = false;
    addText(uiElement(scene, "Title", plate.transform(), {0, 1}, {0, 1}, {18, -8}, {690, 46}),
            "Canopy Sling - render sandbox", 34, TextAlign::Left, {1, 1, 1, 1});
    addText(uiElement(scene, "Caption", plate.transform(), {0, 1}, {0, 1}, {20, -56}, {690, 30}),
            "sprites | dashed line | trail | mesh | particles | text | button", 18, TextAlign::Left,
            {1, 0.95f, 0.7f, 1});

    // The same arrangement mirrored to the upper right corner, so both offsets are negative.
    GameObject& button = uiElement(scene, "Play button", root, {1, 1}, {1, 1}, {-24, -24}, {240, 72});
    auto& face = button.addComponent<Image>();
    face.sprite = SpriteLibrary::get("Sprites/UI/btn_wide");
    // A green face stands in for a missing picture, so the button can still be seen and pressed.
    if (!face.sprite) face.color = {0.3f, 0.65f, 0.25f, 1};
    auto& press = button.addComponent<Button>();
    press.spriteState.pressed = SpriteLibrary::get("Sprites/UI/btn_wide_pressed");
    // The listener outlives this function, so it keeps its own copy of the Ref and tests it at
    // each click before using the particle system.
    Ref<ParticleSystem> burst(&ps);
    press.onClick.addListener([burst]() {
        if (burst) burst->play();
    });
    addText(uiElement(scene, "Play label", button.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {220, 60}), "PLAY",
            30, TextAlign::Center, {1, 1, 1, 1});

    // Under the overview camera's corner viewport.
    addText(uiElement(scene, "Overview caption", root, {0.575f, 0.7f}, {0, 1}, {4, -4}, {256, 24}), "overview camera",
            16, TextAlign::Left, {1, 1, 1, 1});
}

}  // namespace

// Hands over the builder without running it; the scene must be registered before it can be loaded
// by this name.
void registerSandboxScene() { SceneManager::registerScene("Sandbox", buildSandbox); }

}  // namespace canopy
