/*
 * Turns the tuning file into the game data: scene settings plus prefab tables for blocks, ground
 * pieces, monkeys, targets, the bonus, the bouncing pad and the backgrounds. loadGameData reads
 * the text with a size limit, applyTuningText parses it with a depth limit, and applyTuning walks
 * the document through TuningValue, which checks each number against its bounds. The prefab
 * functions read their values at load and copy them into a builder that runs later, once per
 * object made, so a bad value shows up at load and not in the middle of a stage. If anything is
 * refused, clearTemplates empties the tables and the reason goes back through problem.
 */
#include "game/content/GameContent.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/content/BackgroundContent.h"
#include "game/content/TuningValue.h"
#include "game/manager/GameData.h"
#include "game/monkeys/Cercopithecus.h"
#include "game/monkeys/Gorilla.h"
#include "game/monkeys/Hylobatidae.h"
#include "game/monkeys/Lemur.h"
#include "game/monkeys/Macaca.h"
#include "game/monkeys/Monkey.h"
#include "game/monkeys/Nasalis.h"
#include "game/monkeys/Papio.h"
#include "game/monkeys/SubCercopithecus.h"
#include "game/objects/Brick.h"
#include "game/objects/Ground.h"
#include "game/objects/IndexSetting.h"
#include "game/objects/MaterialMarker.h"
#include "game/objects/Spring.h"
#include "game/objects/Target.h"
#include "game/platform/PlayerOptions.h"

namespace canopy::content {

using engine::Color;
using engine::GameObject;
using engine::Prefab;
using engine::Sprite;
using engine::SpriteLibrary;
using engine::Vec2;
using nlohmann::json;

namespace {

// Sane limits for tuning values: wide enough for any design, narrow enough that nothing
// reaching the physics is degenerate, infinite or absurd.
constexpr float kMaxSize = 100;  // collider sides, radii and outline coordinates, metres
// Also the floor for masses, scales and speeds, so none of them can be zero. Its square, 0.0001,
// is the smallest area an outline may enclose.
constexpr float kMinSize = 0.01f;
constexpr float kMaxMass = 10000;
constexpr float kMaxFriction = 10;
constexpr float kMaxBounciness = 1;  // above 1 every bounce adds energy until the world blows up
constexpr float kMaxHealth = 1e7f;
constexpr int kMaxScore = 1000000;
// Holds for outlines listed in the file. The computed quarter disc has ten points and stays under
// it too.
constexpr std::size_t kMaxOutline = 16;
// Caps the block shapes, the listed ground pieces and the targets. Monkeys and backgrounds have a
// tighter limit of 8 where they are read.
constexpr std::size_t kMaxTemplates = 64;
constexpr std::uintmax_t kMaxTuningBytes = 1u << 20;

// The kind tells which fields count: size for a box, radius for a circle or a quarter disc, points
// for a polygon. The others keep their defaults and are ignored by addCollider.
struct ColliderSpec {
    enum Kind { Box, Circle, Polygon, Quarter } kind = Box;
    Vec2 size{1, 1};
    float radius = 0.5f;
    std::vector<Vec2> points;
};

// A convex outline (either winding) with a real area; Box2D cannot hold anything else.
void checkOutline(const TuningValue& where, const std::vector<Vec2>& pts) {
    // Collects twice the signed area, positive for a counter-clockwise outline and negative for a
    // clockwise one. The unit square (0,0), (1,0), (1,1), (0,1) adds 0, 1, 1 and 0, which makes 2
    // and is halved to 1 below.
    float area = 0;
    // A two-bit record of the turns seen: 1 for a left turn, 2 for a right turn. Points in a
    // straight line give a cross product of 0 and set neither bit.
    int turns = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // The indices wrap round, so the corners at the last two points are checked with the first
        // ones as well.
        Vec2 a = pts[i], b = pts[(i + 1) % pts.size()], c = pts[(i + 2) % pts.size()];
        area += a.x * b.y - b.x * a.y;
        float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (cross > 0) turns |= 1;
        if (cross < 0) turns |= 2;
    }
    // Both bits set means the outline bends left at one corner and right at another, as it does
    // around a dent.
    if (turns == 3) where.fail("is not a convex outline");
    // Catches points that all lie on one line, which pass the turn test because they never turn.
    // The absolute value lets clockwise outlines through.
    if (std::fabs(area) * 0.5f < kMinSize * kMinSize) where.fail("encloses no area");
}

// Only the first key found is used, in the order box, circle, polygon, quarter, so an entry with
// both "box" and "circle" becomes a box and its circle is never read.
ColliderSpec readCollider(const TuningValue& j) {
    ColliderSpec c;
    if (j.has("box")) {
        c.kind = ColliderSpec::Box;
        c.size = j["box"].pair(kMinSize, kMaxSize);
    } else if (j.has("circle")) {
        c.kind = ColliderSpec::Circle;
        c.radius = j["circle"].number(kMinSize, kMaxSize);
    } else if (j.has("polygon")) {
        c.kind = ColliderSpec::Polygon;
        TuningValue outline = j["polygon"];
        // The number of points is checked once, from 3 to 16, before any is read, so an overlong
        // list is refused without being copied.
        for (std::size_t i = 0, n = outline.size(3, kMaxOutline); i < n; ++i)
            c.points.push_back(outline[i].pair(-kMaxSize, kMaxSize));
        // The outline's own value is passed along so that a failure is reported against the
        // polygon and not against the whole collider.
        checkOutline(outline, c.points);
    } else if (j.has("quarter")) {
        c.kind = ColliderSpec::Quarter;
        c.radius = j["quarter"].number(kMinSize, kMaxSize);
    } else {
        j.fail("needs one of \"box\", \"circle\", \"polygon\" or \"quarter\"");
    }
    return c;
}

// The quarter disc drawn with its centre at the bottom-left of a box of side r, centred on the
// object: the arc in eight steps gives a convex outline of ten points.
std::vector<Vec2> quarterOutline(float r) {
    // The first point is the disc's centre and the loop adds nine along the arc. With r = 1 the
    // outline starts at (-0.5, -0.5), the arc runs from (0.5, -0.5) to (-0.5, 0.5), and its middle
    // step, i = 4, lands near (0.21, 0.21).
    std::vector<Vec2> pts{{-r / 2, -r / 2}};
    for (int i = 0; i <= 8; ++i) {
        float a = static_cast<float>(i) / 8.0f * 1.5707963f;
        pts.push_back({-r / 2 + r * std::cos(a), -r / 2 + r * std::sin(a)});
    }
    return pts;
}

// Every kind has a case that sets col, and a new kind needs one as well, or the null pointer would
// be used after the switch. The collider is returned so that callers can adjust it, as the blocks
// do to switch it off.
engine::Collider2D& addCollider(GameObject& o, const ColliderSpec& c, engine::PhysicsMaterial material) {
    engine::Collider2D* col = nullptr;
    switch (c.kind) {
        case ColliderSpec::Box: {
            auto& b = o.addComponent<engine::BoxCollider2D>();
            b.setSize(c.size);
            col = &b;
            break;
        }
        case ColliderSpec::Circle: {
            auto& b = o.addComponent<engine::CircleCollider2D>();
            b.setRadius(c.radius);
            col = &b;
            break;
        }
        case ColliderSpec::Polygon:
        case ColliderSpec::Quarter: {
            auto& b = o.addComponent<engine::PolygonCollider2D>();
            // A quarter disc becomes points only here; until then the spec carries just its
            // radius.
            b.setPoints(c.kind == ColliderSpec::Polygon ? c.points : quarterOutline(c.radius));
            col = &b;
            break;
        }
    }
    col->setMaterial(material);
    return *col;
}

engine::SpriteRenderer& addSprite(GameObject& o, const std::string& name, const std::string& layer, int order) {
    auto& r = o.addComponent<engine::SpriteRenderer>();
    r.sprite = SpriteLibrary::get(name);
    r.setSortingLayerName(layer);
    r.sortingOrder = order;
    return r;
}

// Makes one prefab per block shape for a single material. Everything is read and checked in the
// loop, and the builder keeps copies, because it runs long after the parsed document is gone.
std::vector<Prefab> blockPrefabs(const TuningValue& shapes, const std::string& key, const TuningValue& m) {
    std::vector<Prefab> out;
    const std::string tag = m["tag"].text();
    const std::string art = m["art"].text();
    engine::PhysicsMaterial material{m["friction"].number(0, kMaxFriction), m["bounciness"].number(0, kMaxBounciness)};
    // One value per block shape: the tables are parallel.
    const std::size_t count = shapes.size(1, kMaxTemplates);
    const TuningValue healths = m["health"], scores = m["score"], masses = m["mass"];
    // Asking for a size between count and count demands exactly that length. With five shapes, a
    // health table of four or six entries is refused, so the lookups by i below always have a
    // partner.
    healths.size(count, count);
    scores.size(count, count);
    masses.size(count, count);
    for (std::size_t i = 0; i < count; ++i) {
        const TuningValue s = shapes[i];
        ColliderSpec collider = readCollider(s["collider"]);
        std::string shapeArt = s["art"].text();
        // Health and score may be 0, but mass may not, since it goes straight to the rigid body.
        float health = healths[i].number(0, kMaxHealth);
        int score = scores[i].integer(0, kMaxScore);
        float mass = masses[i].number(kMinSize, kMaxMass);
        // The position in the shape table goes into IndexSetting, so reordering the shapes in the
        // tuning file changes the index each block carries.
        int index = static_cast<int>(i);
        std::string base = "Sprites/Blocks/" + art + "_" + shapeArt;
        out.push_back(Prefab{key + "_" + shapeArt, [=](GameObject& root) {
                                 root.tag = tag;
                                 root.layer = engine::LayerMask::kObjects;
                                 // A block comes out inert: its body is kinematic and its collider
                                 // is off. Targets start the same way, so both stay put until they
                                 // are released.
                                 auto& body = root.addComponent<engine::Rigidbody2D>();
                                 body.setMass(mass);
                                 body.setKinematic(true);
                                 addCollider(root, collider, material).setEnabled(false);
                                 addSprite(root, base, "Objects", 0);
                                 // The material's pattern over it, for players who tell colours apart
                                 // poorly.
                                 auto& mark = root.scene().createObject("Marker", &root.transform());
                                 addSprite(mark, "Sprites/Markers/" + art + "_" + shapeArt, "Objects", 1)
                                     .setEnabled(PlayerOptions::markers());
                                 // The marker object is made even when markers are off; only its
                                 // renderer is disabled. It records the shape's art name, which
                                 // together with the material picks the marker picture.
                                 mark.addComponent<MaterialMarker>().shape = shapeArt;
                                 auto& brick = root.addComponent<Brick>();
                                 brick.health = health;
                                 brick.score = score;
                                 brick.sprites = {SpriteLibrary::get(art == "stone" ? base + "_d1" : base + "_d1"),
                                                  SpriteLibrary::get(base + "_d2")};
                                 // Blocks of every material carry the ice picture of their own
                                 // shape, so the art needs an ice version of each shape in the
                                 // table.
                                 brick.iceSprite = SpriteLibrary::get("Sprites/Blocks/ice_" + shapeArt);
                                 root.addComponent<IndexSetting>(index);
                             }});
    }
    return out;
}

// Ground pieces: the root holds the collider and the body picture; child 0 the default top
// and child 1 the alternate top (switched on by the stage file's "1").
Prefab groundPrefab(int index, const std::string& art, Vec2 size, const ColliderSpec& collider,
                    const std::string& fill) {
    // An empty fill means an ordinary piece, whose root shows the same picture as its top. A named
    // fill marks the main floor, where the body picture moves to a separate child.
    return Prefab{art, [=](GameObject& root) {
                      root.tag = "GroundObject";
                      root.layer = engine::LayerMask::kGround;
                      addCollider(root, collider, {0.7f, 0.0f});
                      std::string base = "Sprites/Ground/" + art;
                      addSprite(root, fill.empty() ? base : "Sprites/Ground/" + fill, "Default", -2);
                      // Look has to be created before AltLook, and Fill after both, because the
                      // two tops are known by their child positions 0 and 1.
                      auto& look = root.scene().createObject("Look", &root.transform());
                      addSprite(look, base, "Default", -1);
                      auto& alt = root.scene().createObject("AltLook", &root.transform());
                      addSprite(alt, base + "_alt", "Default", -1).setEnabled(false);
                      if (!fill.empty()) {
                          // The main floor's fill sits below it and stretches on narrow screens.
                          root.getComponent<engine::SpriteRenderer>()->setEnabled(false);
                          alt.getComponent<engine::SpriteRenderer>()->sprite = SpriteLibrary::get(base + "_alt");
                          auto& under = root.scene().createObject("Fill", &root.transform());
                          // Lowered by exactly one floor height, so a floor 2 units high has its
                          // fill centred 2 units below its own centre.
                          under.transform().setLocalPosition({0, -size.y, 0});
                          addSprite(under, "Sprites/Ground/" + fill, "Default", -3);
                      }
                      root.addComponent<IndexSetting>(index);
                      root.addComponent<Ground>();
                  }};
}

// A bouncing pad, one unit square centred on the object: the base at the bottom, the coil
// above it (squeezed from its foot) and the cap on top, whose foot rests at the spring's rest
// height; a trigger over the cap tells the spring what lands on it.
void buildPad(GameObject& root, engine::PhysicsMaterial material) {
    // The root has no body or solid collider of its own; the only collider made here is the
    // trigger on the Spring child. Both objects carry the same tag and layer, so the pad is
    // recognised by either.
    engine::Scene& s = root.scene();
    root.tag = "ReflectionObject";
    root.layer = engine::LayerMask::kReflection;
    auto& base = s.createObject("Base", &root.transform());
    base.transform().setLocalPosition({0, -0.35f, 0});
    addSprite(base, "Sprites/Objects/pad_base", "Objects", 1);
    auto& coil = s.createObject("Coil", &root.transform());
    // The coil's origin sits at its foot, and the picture is a child raised by the same 0.2, which
    // centres it on the pad. Scaling the coil therefore squeezes it downwards and leaves the foot
    // in place.
    coil.transform().setLocalPosition({0, -0.2f, 0});
    auto& coilArt = s.createObject("CoilArt", &coil.transform());
    coilArt.transform().setLocalPosition({0, 0.2f, 0});
    addSprite(coilArt, "Sprites/Objects/pad_coil", "Objects", 0);
    auto& plate = s.createObject("Plate", &root.transform());
    plate.transform().setLocalPosition({0, Spring::kRestHeight, 0});
    auto& plateArt = s.createObject("PlateArt", &plate.transform());
    // The same arrangement for the cap: the plate's origin is the foot that rests at the spring's
    // rest height, and the picture is drawn 0.15 above it.
    plateArt.transform().setLocalPosition({0, 0.15f, 0});
    addSprite(plateArt, "Sprites/Objects/pad_plate", "Objects", 2);
    auto& sensor = s.createObject("Spring", &root.transform());
    sensor.tag = "ReflectionObject";
    sensor.layer = engine::LayerMask::kReflection;
    // The trigger reaches 0.45 above the cap: a body is seen inside it at the end of the step
    // before it lands, up to 22 units a second, so the squeeze starts on its way down, not a
    // step after the bounce (a body that meets the cap within a step is stopped there by the
    // physics, while triggers are looked at only as the next step begins).
    auto& trigger = sensor.addComponent<engine::BoxCollider2D>();
    // A height of 0.6 around an offset of 0.65 covers 0.35 to 0.95. The pad's top edge is at 0.5,
    // which gives the reach of 0.45 described above; change size and offset together to keep it.
    trigger.setSize({0.96f, 0.6f});
    trigger.setOffset({0, 0.65f});
    trigger.setTrigger(true);
    auto& spring = sensor.addComponent<Spring>();
    spring.material = material;
    // Both pointers refer to children of this same instance, so every pad moves its own cap and
    // coil.
    spring.upTransform = &plate;
    spring.centerTransform = &coil;
}

engine::SkeletonAnimation& addRig(GameObject& parent, const std::string& name, const std::string& rig,
                                  const std::string& layer) {
    auto& o = parent.scene().createObject(name, &parent.transform());
    auto& anim = o.addComponent<engine::SkeletonAnimation>();
    anim.setSkeletonData("Skeletons/" + rig);
    anim.setSortingLayerName(layer);
    return anim;
}

// The trail starts silent and the caller turns it on; the split-off monkey does so at once. It
// ends in its own colour with no alpha, so the tail fades without changing hue.
engine::TrailRenderer& addTrail(GameObject& parent, Color colour, float width) {
    auto& o = parent.scene().createObject("Trail", &parent.transform());
    auto& tr = o.addComponent<engine::TrailRenderer>();
    tr.emitting = false;
    tr.setSortingLayerName("Effect");
    tr.startWidth = width;
    tr.startColor = colour;
    tr.endColor = {colour.r, colour.g, colour.b, 0};
    return tr;
}

// [r, g, b, a], each 0..1.
Color colourOf(const TuningValue& j) {
    j.size(4, 4);
    // The first index is spelled as a size because a bare 0 would also convert to a null pointer
    // and so could be taken for a text key.
    return {j[std::size_t{0}].number(0, 1), j[1].number(0, 1), j[2].number(0, 1), j[3].number(0, 1)};
}

// A skill effect: hidden until the skill shows it.
engine::SkeletonAnimation& addEffect(GameObject& root, const std::string& rig) {
    auto& fx = addRig(root, "Effect", rig, "Effect");
    // The whole object is switched off, not just its renderer, and the species component keeps the
    // pointer it needs to bring it back.
    fx.gameObject().setActive(false);
    return fx;
}

// The split-off monkey of the golden monkey's skill: its own small body, on a layer of its
// own for its first half second so it parts from its parent cleanly.
Prefab subMonkeyPrefab(const TuningValue& sub) {
    // Read while the parent's skill is read, so a faulty split-off monkey is refused at load and
    // not when the skill is first used.
    std::string rig = sub["rig"].text();
    float radius = sub["radius"].number(kMinSize, 10);
    float mass = sub["mass"].number(kMinSize, kMaxMass);
    float scale = sub["scale"].number(kMinSize, 10);
    Color trailColour = colourOf(sub["trail"]);
    return Prefab{"SubMonkey_" + rig, [=](GameObject& root) {
                      root.tag = "SubObject";
                      root.layer = engine::LayerMask::kSubMonkey;
                      auto& body = root.addComponent<engine::Rigidbody2D>();
                      body.setMass(mass);
                      body.setAngularDrag(4);
                      auto& col = root.addComponent<engine::CircleCollider2D>();
                      col.setRadius(radius);
                      col.setMaterial({0.5f, 0.2f});
                      auto& anim = addRig(root, "Skeleton", rig, "Monkey");
                      // Only the picture is scaled. The collider keeps its radius as given in the
                      // tuning, so the two have to be matched by hand there.
                      anim.transform().setLocalScale({scale, scale, 1});
                      anim.sortingOrder = 20;
                      addTrail(root, trailColour, 0.16f).emitting = true;
                      root.addComponent<SubCercopithecus>();
                  }};
}

// What each species' template adds to the monkey: the species component with its skill
// values, and the pieces its skill uses (effect, tail, rock, split-off template).
struct SkillSpec {
    // Baby doubles as the mark for "no type matched", and readSkill relies on this default.
    MonkeyType type = MonkeyType::Baby;
    float angle = 0, circleSize = 0, power = 0, distance = 0, rockGravitySpeed = 0;
    std::string effect;
    // Filled only for Cercopithecus; for every other type it stays empty.
    std::optional<Prefab> sub;
    Vec2 tailSize, tailOffset;
    float rockRadius = 0, rockMass = 0;
    Vec2 rockAt;
    std::string rockSprite;
    Color rockTrail;
};

SkillSpec readSkill(const TuningValue& m) {
    SkillSpec k;
    std::string type = m["type"].text();
    for (int i = 0; i < kMonkeyTypeCount; ++i)
        if (type == Monkey::typeName(static_cast<MonkeyType>(i))) k.type = static_cast<MonkeyType>(i);
    // Reached both by a real Baby and by an unknown name. The text tells them apart: "Baby"
    // returns with no skill block needed, while a misspelt "Lemurr" matched nothing in the loop
    // and is refused.
    if (k.type == MonkeyType::Baby) {
        if (type != "Baby") m["type"].fail("is not a monkey type (Baby, Cercopithecus, ... Gorilla)");
        return k;
    }
    const TuningValue s = m["skill"];
    // Each type reads only the keys it uses, so a key that belongs to another species is ignored,
    // while the ones listed for its own are bounds-checked.
    switch (k.type) {
        case MonkeyType::Cercopithecus:
            k.angle = s["angle"].number(0, 90);
            k.effect = s["effect"].text();
            k.sub = subMonkeyPrefab(s["sub"]);
            break;
        case MonkeyType::Papio:
        // Papio and Gorilla share the same skill values; addSpecies is where they become different
        // components.
        case MonkeyType::Gorilla:
            k.circleSize = s["circleSize"].number(kMinSize, 20);
            k.power = s["power"].number(0, 1000);
            k.effect = s["effect"].text();
            break;
        case MonkeyType::Macaca:
            k.effect = s["effect"].text();
            break;
        case MonkeyType::Lemur:
            k.power = s["power"].number(0, 1000);
            k.tailSize = s["tail"]["size"].pair(kMinSize, 10);
            k.tailOffset = s["tail"]["offset"].pair(-10, 10);
            break;
        case MonkeyType::Nasalis:
            k.angle = s["angle"].number(-180, 180);
            k.distance = s["distance"].number(kMinSize, 20);
            k.power = s["power"].number(0, 1000);
            break;
        case MonkeyType::Hylobatidae:
            k.rockGravitySpeed = s["rockGravitySpeed"].number(0, kMaxSize);
            k.rockRadius = s["rock"]["radius"].number(kMinSize, 10);
            k.rockMass = s["rock"]["mass"].number(kMinSize, kMaxMass);
            k.rockAt = s["rock"]["at"].pair(-10, 10);
            k.rockSprite = s["rock"]["sprite"].text();
            k.rockTrail = colourOf(s["rock"]["trail"]);
            break;
        case MonkeyType::Baby:
            break;
    }
    return k;
}

// The gibbon's rock: hidden in its hands, a body of its own that only wakes when thrown.
GameObject& addRock(GameObject& root, const SkillSpec& k) {
    // Body, collider, picture and trail are all made now but left dormant: kinematic, disabled,
    // hidden and without a trail. A throw has to wake each of them.
    auto& rock = root.scene().createObject("Rock", &root.transform());
    rock.tag = "SubObject";
    rock.layer = engine::LayerMask::kSubMonkey;
    rock.transform().setLocalPosition({k.rockAt.x, k.rockAt.y, 0});
    auto& body = rock.addComponent<engine::Rigidbody2D>();
    body.setMass(k.rockMass);
    body.setKinematic(true);
    auto& col = rock.addComponent<engine::CircleCollider2D>();
    col.setRadius(k.rockRadius);
    col.setMaterial({0.6f, 0.05f});
    col.setEnabled(false);
    addSprite(rock, k.rockSprite, "Monkey", 30).setEnabled(false);
    auto& trail = rock.addComponent<engine::TrailRenderer>();
    trail.setSortingLayerName("Effect");
    // The width follows the rock's size: a radius of 0.25 gives a trail 0.35 wide at its start,
    // somewhat narrower than the rock itself.
    trail.startWidth = k.rockRadius * 1.4f;
    trail.startColor = k.rockTrail;
    trail.endColor = {k.rockTrail.r, k.rockTrail.g, k.rockTrail.b, 0};
    trail.setEnabled(false);
    return rock;
}

// Adds exactly one component, the species' own or a plain Monkey for Baby, and returns it as a
// Monkey so that the caller can set the speed the same way for all of them. Extra pieces such as
// effect, tail or rock become children of the same root.
Monkey& addSpecies(GameObject& root, const SkillSpec& k) {
    switch (k.type) {
        case MonkeyType::Cercopithecus: {
            auto& c = root.addComponent<Cercopithecus>();
            c.angle = k.angle;
            // Dereferenced without a test because readSkill always fills sub for this type. A new
            // type that splits off a monkey must fill it there as well.
            c.subGoldMonkeyPref = *k.sub;
            c.effect = &addEffect(root, k.effect);
            return c;
        }
        case MonkeyType::Papio: {
            auto& c = root.addComponent<Papio>();
            c.circleSize = k.circleSize;
            c.power = k.power;
            c.effect = &addEffect(root, k.effect);
            return c;
        }
        case MonkeyType::Macaca: {
            auto& c = root.addComponent<Macaca>();
            c.effect = &addEffect(root, k.effect);
            return c;
        }
        case MonkeyType::Lemur: {
            // The tail's bat: a trigger box reaching out behind the lemur, turned about the
            // lemur's centre while the skill spins it.
            auto& tailObject = root.scene().createObject("Tail", &root.transform());
            auto& tail = tailObject.addComponent<engine::BoxCollider2D>();
            tail.setSize(k.tailSize);
            tail.setOffset(k.tailOffset);
            // As a trigger the tail reports what it touches but does not push it, so it cannot
            // disturb the lemur's flight by itself.
            tail.setTrigger(true);
            auto& c = root.addComponent<Lemur>();
            c.power = k.power;
            return c;
        }
        case MonkeyType::Nasalis: {
            auto& c = root.addComponent<Nasalis>();
            c.angle = k.angle;
            c.distance = k.distance;
            c.power = k.power;
            return c;
        }
        case MonkeyType::Hylobatidae: {
            // The rock is built first so that the component can be given a pointer to this
            // instance's own rock.
            GameObject& rock = addRock(root, k);
            auto& c = root.addComponent<Hylobatidae>();
            c.rockGravitySpeed = k.rockGravitySpeed;
            c.rock = &rock;
            return c;
        }
        case MonkeyType::Gorilla: {
            auto& c = root.addComponent<Gorilla>();
            c.circleSize = k.circleSize;
            c.power = k.power;
            c.effect = &addEffect(root, k.effect);
            return c;
        }
        case MonkeyType::Baby:
            break;
    }
    return root.addComponent<Monkey>();
}

Prefab monkeyPrefab(const TuningValue& m) {
    std::string rig = m["rig"].text();
    float speed = m["speed"].number(kMinSize, kMaxSize);
    float radius = m["radius"].number(kMinSize, 10);
    float mass = m["mass"].number(kMinSize, kMaxMass);
    // Spin damping: a round monkey would otherwise roll along the floor for many seconds
    // (nothing in the physics resists rolling), holding up the end of the turn.
    float angularDrag = m["angularDrag"].number(0, 1000);
    Color trailColour = colourOf(m["trail"]);
    // The skill is checked here with the rest of the values and copied into the builder, together
    // with the split-off template when there is one.
    SkillSpec skill = readSkill(m);
    return Prefab{"Monkey_" + rig, [=](GameObject& root) {
                      root.tag = "Monkey";
                      root.layer = engine::LayerMask::kMonkey;
                      auto& body = root.addComponent<engine::Rigidbody2D>();
                      body.setMass(mass);
                      body.setAngularDrag(angularDrag);
                      auto& col = root.addComponent<engine::CircleCollider2D>();
                      col.setRadius(radius);
                      col.setMaterial({0.5f, 0.2f});
                      addRig(root, "Skeleton", rig, "Monkey");
                      // Unlike the split-off monkey's, this trail stays off when the monkey is
                      // made.
                      addTrail(root, trailColour, 0.3f);
                      // The speed is set through the Monkey base, so every species shares this one
                      // line.
                      addSpecies(root, skill).speed = speed;
                  }};
}

Prefab targetPrefab(int index, const TuningValue& t) {
    float health = t["health"].number(0, kMaxHealth);
    std::string skin = t["skin"].text();
    float mass = t["mass"].number(kMinSize, kMaxMass);
    Vec2 size = t["size"].pair(kMinSize, kMaxSize);
    return Prefab{"Target" + std::to_string(index), [=](GameObject& root) {
                      root.tag = "TargetObject";
                      root.layer = engine::LayerMask::kTarget;
                      auto& body = root.addComponent<engine::Rigidbody2D>();
                      body.setMass(mass);
                      body.setKinematic(true);
                      auto& box = root.addComponent<engine::BoxCollider2D>();
                      box.setSize(size);
                      box.setMaterial({0.6f, 0.1f});
                      box.setEnabled(false);
                      auto& skel = root.scene().createObject("Skeleton", &root.transform());
                      auto& anim = skel.addComponent<engine::SkeletonAnimation>();
                      anim.setSkeletonData("Skeletons/target");
                      // All targets use the same rig and differ in their skin, so a new look needs
                      // a skin and not another skeleton.
                      anim.setSkin(skin);
                      anim.setSortingLayerName("Objects");
                      anim.sortingOrder = 5;
                      // Entry 0 is the star burst, entries 1 to 3 are the bananas fanned out above
                      // it. The burst alone is left active and slightly reduced; the bananas start
                      // switched off.
                      const Vec2 offsets[4] = {{0, 0}, {-0.2f, 0.1f}, {0.0f, 0.2f}, {0.2f, 0.1f}};
                      for (int i = 0; i < 4; ++i) {
                          auto& b = root.scene().createObject("Banana" + std::to_string(i), &root.transform());
                          b.transform().setLocalPosition({offsets[i].x, offsets[i].y, 0});
                          addSprite(b, i == 0 ? "Sprites/Objects/star_burst" : "Sprites/Targets/banana", "Effect", 10);
                          if (i == 0) b.transform().setLocalScale({0.6f, 0.6f, 1});
                          b.setActive(i == 0);
                      }
                      // A bullseye no block carries, for players who tell colours apart poorly.
                      auto& mark = root.scene().createObject("Marker", &root.transform());
                      // A sight round the crate, over what it shows: 1 unit across (128 pixels).
                      const float across = std::max(size.x, size.y) * 1.25f;
                      // The longer side decides, so the sight goes round the whole crate: a target
                      // of 1.0 by 0.8 gets a marker 1.25 across.
                      mark.transform().setLocalScale({across, across, 1});
                      addSprite(mark, "Sprites/Markers/target", "Effect", 11).setEnabled(PlayerOptions::markers());
                      mark.addComponent<MaterialMarker>();
                      auto& target = root.addComponent<Target>();
                      target.health = health;
                      root.addComponent<IndexSetting>(index);
                  }};
}

// Writes into data as it goes and stops at the first refused value. Settings already written by
// then keep their new values; the tables are emptied by applyTuningText, which makes this call.
void applyTuning(GameData& data, const TuningValue& j) {
    const TuningValue s = j["scene"];
    data.SpeedSetting = s["SpeedSetting"].number(kMinSize, 100);
    data.GravitySetting = s["GravitySetting"].number(-1000, 1000);
    data.WindMaxSetting = s["WindMaxSetting"].number(-1000, 1000);
    data.WindMinSetting = s["WindMinSetting"].number(-1000, 1000);
    data.VineHP = s["VineHP"].number(0, kMaxHealth);
    data.ShootingMaxDistanceSetting = s["ShootingMaxDistanceSetting"].number(kMinSize, kMaxSize);
    // Counted in checks of about a second: an hour is already more than any turn needs.
    data.MaxWaitTimeSetting = s["MaxWaitTimeSetting"].number(0, 3600);
    data.BrickKnockbackSetting = s["BrickKnockbackSetting"].number(0, 1000);
    data.DamagePersentSetting = s["DamagePersentSetting"].number(0, 1000);

    // One list of shapes serves all four materials, so the same index means the same shape in the
    // ice, wood, stone and iron tables.
    const TuningValue shapes = j["blockShapes"];
    const TuningValue mats = j["materials"];
    data.IceObjects = blockPrefabs(shapes, "Ice", mats["ice"]);
    data.WoodObjects = blockPrefabs(shapes, "Wood", mats["wood"]);
    data.stoneObjects = blockPrefabs(shapes, "Stone", mats["stone"]);
    data.IronObjects = blockPrefabs(shapes, "Iron", mats["iron"]);

    // This table is filled by appending, so it is emptied first; otherwise a second load would add
    // to the old pieces and shift every index.
    data.groundObjects.clear();
    const TuningValue ground = j["ground"];
    // At least one piece is required, which also keeps the remainder below from dividing by zero.
    const std::size_t pieces = ground.size(1, kMaxTemplates);
    const int fillUntil = j["groundFillerUntil"].integer(0, 256);
    // With 3 listed pieces and a filler count of 8, index 7 takes piece 7 % 3 = 1. Each repeat is
    // a prefab of its own, so it carries its own index.
    for (int i = 0; i < fillUntil; ++i) {
        // Indices past the listed pieces repeat them, so every index up to the main floor
        // is a valid piece.
        const TuningValue g = ground[static_cast<std::size_t>(i) % pieces];
        data.groundObjects.push_back(
            groundPrefab(i, g["art"].text(), g["size"].pair(kMinSize, 1000), readCollider(g["collider"]), ""));
    }
    const TuningValue floor = j["mainFloor"];
    // The floor's index is where the stage files find it: right after the filler pieces.
    const int floorIndex = floor["index"].integer(fillUntil, fillUntil);
    // The index given in the file has to equal the filler count exactly. With 8 filler pieces at 0
    // to 7, the floor must say 8, and appending it here puts it at position 8.
    data.groundObjects.push_back(groundPrefab(floorIndex, floor["art"].text(), floor["size"].pair(kMinSize, 1000),
                                              readCollider(floor["collider"]), floor["fill"].text()));

    // Appended in file order, so the position in the list alone decides which type finds which
    // monkey; the type named in an entry selects its skill but not its place.
    data.monkeyObject.clear();
    const TuningValue monkeys = j["monkeys"];
    // Indexed by monkey type; the first also serves the continue monkeys.
    for (std::size_t i = 0, n = monkeys.size(1, 8); i < n; ++i) data.monkeyObject.push_back(monkeyPrefab(monkeys[i]));
    data.targetObjects.clear();
    const TuningValue targets = j["targets"];
    for (std::size_t i = 0, n = targets.size(1, kMaxTemplates); i < n; ++i)
        data.targetObjects.push_back(targetPrefab(static_cast<int>(i), targets[i]));

    // Read before the builder is made, so the builder holds a plain number and not a reference
    // into the document.
    float bonusRadius = j["bonus"]["radius"].number(kMinSize, 10);
    data.bonusObject = Prefab{"Bonus", [=](GameObject& root) {
                                  root.tag = "BonusObject";
                                  // A trigger without a rigid body: things pass through the bonus
                                  // and are noticed, but nothing bounces off it or pushes it.
                                  auto& c = root.addComponent<engine::CircleCollider2D>();
                                  c.setRadius(bonusRadius);
                                  c.setTrigger(true);
                                  addSprite(root, "Sprites/Objects/bonus", "Objects", 3);
                              }};
    engine::PhysicsMaterial pad{j["pad"]["friction"].number(0, kMaxFriction),
                                j["pad"]["bounciness"].number(0, kMaxBounciness)};
    data.ReflectionObject = Prefab{"ReflectionPad", [=](GameObject& root) { buildPad(root, pad); }};
    // The tuning gives only how many backgrounds there are, from 1 to 8. Their layouts come from a
    // file of their own, and trouble with that one is logged without refusing the tuning.
    data.skeletonBackgrounds = backgroundPrefabs(j["backgrounds"].integer(1, 8));
}

// Leaves no half-read tables behind: a refused file gives a game data without templates.
void clearTemplates(GameData& data) {
    // A table added to the game data has to be listed here too, or a refused file would leave its
    // old or half-filled contents behind.
    for (auto* table : {&data.IceObjects, &data.WoodObjects, &data.stoneObjects, &data.IronObjects, &data.groundObjects,
                        &data.monkeyObject, &data.targetObjects, &data.skeletonBackgrounds})
        table->clear();
    data.ReflectionObject = {};
    data.bonusObject = {};
}

}  // namespace

// Used to name the file in messages; the actual reading goes through the path found by Resources.
std::string tuningFile() { return (engine::Resources::root() / "Data/tuning.json").string(); }

// Returns true with data filled, or false with problem set and all templates empty. The source
// text only labels messages, so the same function can read text that does not come from a file.
bool applyTuningText(GameData& data, std::string_view text, const std::string& source, std::string& problem) {
    try {
        // Tuning is a few levels deep; a deeper document is not one we wrote.
        auto depthGuard = [&](int depth, json::parse_event_t, json&) {
            // Thrown from inside the parser, which stops at once and does not build the rest of a
            // deeply nested document.
            if (depth > 16) throw TuningError(source + ": nesting deeper than 16 levels");
            return true;
        };
        json doc = json::parse(text.begin(), text.end(), depthGuard);
        // The parsed document lives only until the end of this block, which is why the prefab
        // builders must hold copies.
        applyTuning(data, TuningValue(doc, source));
        return true;
    } catch (const TuningError& e) {
        problem = e.what();
    } catch (const json::exception& e) {
        problem = source + ": not valid JSON (" + e.what() + ")";
    }
    // Both kinds of failure arrive here, whether the text was not JSON at all or failed on a value
    // halfway through, so neither leaves usable templates.
    clearTemplates(data);
    return false;
}

// Leaves the logging to the caller and hands the reason back in problem. A missing file, one that
// cannot be read within the limit and one that is refused all end in the same way.
bool loadGameData(GameData& data, std::string& problem) {
    const std::string file = tuningFile();
    auto path = engine::Resources::textPath("Data/tuning");
    std::optional<std::string> text;
    if (!path)
        problem = file + ": missing";
    else
        text = engine::BoundedFile::read(*path, kMaxTuningBytes, problem);
    if (text && applyTuningText(data, *text, path->string(), problem)) return true;
    // Needed only when no text was read, because applyTuningText has already emptied the tables
    // for a text it refused.
    if (!text) clearTemplates(data);
    // Appended to whatever reason was found, so the message names both the cause and its
    // consequence.
    problem += "; the game cannot start without its tuning";
    return false;
}

// For callers that need only a yes or no: the reason goes to the log as an error.
bool loadGameData(GameData& data) {
    std::string problem;
    if (loadGameData(data, problem)) return true;
    engine::Log::error(problem);
    return false;
}

}  // namespace canopy::content
