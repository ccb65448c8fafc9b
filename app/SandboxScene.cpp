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

namespace canopy {

using namespace engine;

namespace {

// Circles its start point, so the trail behind it has something to follow.
struct Orbiter : Component {
    Vec3 centre;
    float radius = 1.2f;
    float speed = 2.4f;  // radians per second
    void start() override { centre = transform().position(); }
    void update() override {
        float a = static_cast<float>(Time::time()) * speed;
        transform().setPosition(centre + Vec3{std::cos(a) * radius, std::sin(a) * radius * 0.6f, 0});
    }
};

struct Spinner : Component {
    float degreesPerSecond = 45;
    void update() override { transform().rotate(degreesPerSecond * Time::deltaTime()); }
};

// Runs the dashes of a line along it.
struct DashScroller : Component {
    float speed = -1.5f;  // tiles per second
    void update() override {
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
            clock = 0;
            if (auto* ps = getComponent<ParticleSystem>()) ps->play();
        }
    }
};

// A picture in window pixels, placed relative to a window corner.
struct ScreenPicture : Drawable {
    Sprite sprite;
    Vec2 anchor{0, 0};  // fraction of the window, (0,0) top-left
    Vec2 offset;        // pixels from the anchor to the picture's centre
    Vec2 size;          // pixels
    Color color{1, 1, 1, 1};
    bool drawsOnScreen() const override { return true; }
    Vec2 centreIn(Vec2 window) const { return {anchor.x * window.x + offset.x, anchor.y * window.y + offset.y}; }
    void collectScreen(DrawList& out, const RenderContext& ctx) override {
        Vec2 c = centreIn(ctx.windowPixels);
        float x0 = c.x - size.x / 2, x1 = c.x + size.x / 2, y0 = c.y - size.y / 2, y1 = c.y + size.y / 2;
        ScreenItem item;
        item.shape.texture = sprite.texture;
        if (sprite) {
            item.shape.vertices = {{{x0, y0}, color, {0, 0}},
                                   {{x1, y0}, color, {1, 0}},
                                   {{x1, y1}, color, {1, 1}},
                                   {{x0, y1}, color, {0, 1}}};
        } else {
            // No artwork: a plain rounded-looking plate of the same size.
            Color dark{color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, color.a};
            item.shape.vertices = {
                {{x0, y0}, color, {}}, {{x1, y0}, color, {}}, {{x1, y1}, dark, {}}, {{x0, y1}, dark, {}}};
        }
        item.shape.indices = {0, 1, 2, 0, 2, 3};
        out.screen.push_back(std::move(item));
    }
};

struct ScreenLabel : Drawable {
    std::string text;
    Vec2 anchor{0, 0};
    Vec2 offset;  // pixels from the anchor to the top-left of the text box
    float width = 0;
    int align = -1;
    float pixelSize = 28;
    Color color{1, 1, 1, 1};
    bool shadow = true;
    bool drawsOnScreen() const override { return true; }
    void collectScreen(DrawList& out, const RenderContext& ctx) override {
        Vec2 p{anchor.x * ctx.windowPixels.x + offset.x, anchor.y * ctx.windowPixels.y + offset.y};
        auto push = [&](Vec2 at, Color c) {
            ScreenItem item;
            item.isText = true;
            item.text = {text, at, pixelSize, c, align, width};
            out.screen.push_back(std::move(item));
        };
        if (shadow) push(p + Vec2{2, 2}, {0, 0, 0, 0.45f});
        push(p, color);
    }
};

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
    DrawItem item;
    Color centre{1, 0.97f, 0.7f, 1}, tip{0.95f, 0.45f, 0.15f, 1}, notch{0.98f, 0.75f, 0.2f, 1};
    item.vertices.push_back({{0, 0}, centre, {}});
    for (int i = 0; i < 12; ++i) {
        float r = i % 2 == 0 ? 0.75f : 0.36f;
        item.vertices.push_back({rotateDegrees({0, r}, 30.0f * i), i % 2 == 0 ? tip : notch, {}});
    }
    for (int i = 0; i < 12; ++i) item.indices.insert(item.indices.end(), {0, 1 + i, 1 + (i + 1) % 12});
    return {item};
}

void buildSandbox(Scene& scene) {
    Scene::BuildScope build(scene);

    GameObject& camObj = scene.createObject("Main Camera");
    camObj.tag = "MainCamera";
    camObj.transform().setPosition({0, 0, -10});
    auto& cam = camObj.addComponent<Camera>();
    cam.orthographicSize = 5;
    cam.backgroundColor = {0.53f, 0.79f, 0.93f, 1};

    // A zoomed-out overview in the corner shows viewport rectangles and camera depth.
    GameObject& miniObj = scene.createObject("Overview Camera");
    miniObj.transform().setPosition({0, 0.5f, -10});
    auto& mini = miniObj.addComponent<Camera>();
    mini.orthographicSize = 7.5f;
    mini.rect = {0.575f, 0.7f, 0.2f, 0.2f};
    mini.depth = 1;
    mini.backgroundColor = {0.12f, 0.16f, 0.22f, 1};

    // Background layers.
    addSprite(scene, "Sky", "Sprites/Backgrounds/bg0_sky", {0, 0.6f, 0}, "Background", 0);
    addSprite(scene, "Far hills", "Sprites/Backgrounds/bg0_far", {0, -1.2f, 0}, "Background", 1);
    auto& cloud = addSprite(scene, "Cloud", "Sprites/Backgrounds/bg0_cloud", {3.5f, 3.3f, 0}, "Background", 2);
    cloud.color = {1, 1, 1, 0.85f};
    addSprite(scene, "Near hills", "Sprites/Backgrounds/bg0_near", {0, -2.6f, 0}, "Background", 3);
    addSprite(scene, "Floor", "Sprites/Ground/floor", {0, -4.35f, 0}, "Default", 0);

    // The launcher tree, and a mirrored copy through a negative scale.
    addSprite(scene, "Tree", "Sprites/Objects/tree", {-5.8f, -2.2f, 0}, "Objects", 0);
    addSprite(scene, "Tree mirrored", "Sprites/Objects/tree", {7.6f, -2.9f, 0}, "Objects", 0, {-0.7f, 0.7f, 1});

    // A small structure of blocks, rotated and tinted to show transforms and colour.
    addSprite(scene, "Platform", "Sprites/Ground/platform", {2.6f, -3.35f, 0}, "Objects", 1);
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
    if (!line.texture) line.setColor({1, 1, 1, 0.8f});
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
    bandLine.sortingOrder = 5;

    // A comet with a fading trail.
    GameObject& comet = scene.createObject("Comet");
    comet.transform().setPosition({-1.2f, 3.0f, 0});
    comet.transform().setLocalScale({0.7f, 0.7f, 1});
    auto& head = comet.addComponent<SpriteRenderer>(SpriteLibrary::get("Sprites/Targets/banana"));
    head.setSortingLayerName("Effect");
    head.sortingOrder = 2;
    auto& trail = comet.addComponent<TrailRenderer>();
    trail.time = 0.6f;
    trail.startWidth = 0.32f;
    trail.endWidth = 0.02f;
    trail.startColor = {1, 0.9f, 0.3f, 0.95f};
    trail.endColor = {1, 0.4f, 0.1f, 0};
    trail.setSortingLayerName("Effect");
    trail.sortingOrder = 1;
    comet.addComponent<Orbiter>();

    // A mesh given in local space, turning.
    GameObject& star = scene.createObject("Star mesh");
    star.transform().setPosition({-2.6f, -2.3f, 0});
    star.addComponent<MeshRenderer>().items = starMesh();
    star.getComponent<MeshRenderer>()->setSortingLayerName("Objects");
    star.addComponent<Spinner>().degreesPerSecond = -60;

    // A particle burst over the structure, fired again and again.
    GameObject& sparks = scene.createObject("Sparks");
    sparks.transform().setPosition({5.6f, 1.3f, 0});
    auto& ps = sparks.addComponent<ParticleSystem>();
    ps.bursts = {{0, 36}, {0.2f, 24}};
    ps.duration = 0.5f;
    ps.startLifetime = 1.1f;
    ps.startSpeed = {1.5f, 4.0f};
    ps.startSize = 0.5f;
    ps.endSize = 0.15f;
    ps.startColor = {1, 0.95f, 0.45f, 1};
    ps.endColor = {1, 0.45f, 0.15f, 0.15f};
    ps.gravityModifier = 0.35f;
    ps.texture = SpriteLibrary::get("Sprites/Objects/star_burst");
    ps.setSortingLayerName("Effect");
    ps.playOnAwake = true;
    sparks.addComponent<Refire>();

    // Interface: title, a panel of labels and a button.
    GameObject& title = scene.createObject("Title");
    auto& t = title.addComponent<ScreenLabel>();
    t.text = "Canopy Sling - render sandbox";
    t.offset = {24, 18};
    t.pixelSize = 34;

    GameObject& caption = scene.createObject("Caption");
    auto& c = caption.addComponent<ScreenLabel>();
    c.text = "sprites  |  dashed line  |  trail  |  mesh  |  particles  |  text  |  button";
    c.offset = {26, 62};
    c.pixelSize = 18;
    c.color = {1, 1, 0.85f, 1};

    GameObject& button = scene.createObject("Play button");
    auto& plate = button.addComponent<ScreenPicture>();
    plate.sprite = SpriteLibrary::get("Sprites/UI/btn_wide");
    plate.color = plate.sprite ? Color{1, 1, 1, 1} : Color{0.3f, 0.7f, 0.25f, 1};
    plate.anchor = {1, 0};
    plate.offset = {-150, 60};
    plate.size = {240, 72};
    GameObject& label = scene.createObject("Play label", &button.transform());
    auto& l = label.addComponent<ScreenLabel>();
    l.text = "PLAY";
    l.anchor = {1, 0};
    l.offset = {-270, 42};
    l.width = 240;
    l.align = 0;
    l.pixelSize = 30;

    GameObject& miniCaption = scene.createObject("Overview caption");
    auto& mc = miniCaption.addComponent<ScreenLabel>();
    mc.text = "overview camera";
    mc.anchor = {0.575f, 0.3f};
    mc.offset = {4, 4};
    mc.pixelSize = 16;
}

}  // namespace

void registerSandboxScene() { SceneManager::registerScene("Sandbox", buildSandbox); }

}  // namespace canopy
