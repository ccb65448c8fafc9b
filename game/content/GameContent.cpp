#include "game/content/GameContent.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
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
#include "game/manager/GameData.h"
#include "game/monkeys/Monkey.h"
#include "game/objects/Background.h"
#include "game/objects/Brick.h"
#include "game/objects/IndexSetting.h"
#include "game/objects/Spring.h"
#include "game/objects/Target.h"

namespace canopy::content {

using engine::GameObject;
using engine::Prefab;
using engine::Sprite;
using engine::SpriteLibrary;
using engine::Vec2;
using nlohmann::json;

namespace {

const char* const kTuning = "Data/tuning.json";

struct ColliderSpec {
    enum Kind { Box, Circle, Polygon, Quarter } kind = Box;
    Vec2 size{1, 1};
    float radius = 0.5f;
    std::vector<Vec2> points;
};

ColliderSpec readCollider(const json& j) {
    ColliderSpec c;
    if (j.contains("box")) {
        c.kind = ColliderSpec::Box;
        c.size = {j["box"][0].get<float>(), j["box"][1].get<float>()};
    } else if (j.contains("circle")) {
        c.kind = ColliderSpec::Circle;
        c.radius = j["circle"].get<float>();
    } else if (j.contains("polygon")) {
        c.kind = ColliderSpec::Polygon;
        for (const auto& p : j["polygon"]) c.points.push_back({p[0].get<float>(), p[1].get<float>()});
    } else if (j.contains("quarter")) {
        c.kind = ColliderSpec::Quarter;
        c.radius = j["quarter"].get<float>();
    }
    return c;
}

// The quarter disc drawn with its centre at the bottom-left of a box of side r, centred on the
// object: the arc in eight steps gives a convex outline of ten points.
std::vector<Vec2> quarterOutline(float r) {
    std::vector<Vec2> pts{{-r / 2, -r / 2}};
    for (int i = 0; i <= 8; ++i) {
        float a = static_cast<float>(i) / 8.0f * 1.5707963f;
        pts.push_back({-r / 2 + r * std::cos(a), -r / 2 + r * std::sin(a)});
    }
    return pts;
}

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

std::vector<Prefab> blockPrefabs(const json& shapes, const std::string& key, const json& m) {
    std::vector<Prefab> out;
    const std::string tag = m["tag"].get<std::string>();
    const std::string art = m["art"].get<std::string>();
    engine::PhysicsMaterial material{m["friction"].get<float>(), m["bounciness"].get<float>()};
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const json& s = shapes[i];
        ColliderSpec collider = readCollider(s["collider"]);
        std::string shapeArt = s["art"].get<std::string>();
        float health = m["health"][i].get<float>();
        int score = m["score"][i].get<int>();
        float mass = m["mass"][i].get<float>();
        int index = static_cast<int>(i);
        std::string base = "Sprites/Blocks/" + art + "_" + shapeArt;
        out.push_back(Prefab{key + "_" + shapeArt, [=](GameObject& root) {
                                 root.tag = tag;
                                 root.layer = engine::LayerMask::kObjects;
                                 auto& body = root.addComponent<engine::Rigidbody2D>();
                                 body.setMass(mass);
                                 body.setKinematic(true);
                                 addCollider(root, collider, material).setEnabled(false);
                                 addSprite(root, base, "Objects", 0);
                                 auto& brick = root.addComponent<Brick>();
                                 brick.health = health;
                                 brick.score = score;
                                 brick.sprites = {SpriteLibrary::get(art == "stone" ? base + "_d1" : base + "_d1"),
                                                  SpriteLibrary::get(base + "_d2")};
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
    return Prefab{"Ground" + std::to_string(index), [=](GameObject& root) {
                      root.tag = "GroundObject";
                      root.layer = engine::LayerMask::kGround;
                      addCollider(root, collider, {0.7f, 0.0f});
                      std::string base = "Sprites/Ground/" + art;
                      addSprite(root, fill.empty() ? base : "Sprites/Ground/" + fill, "Default", -2);
                      auto& look = root.scene().createObject("Look", &root.transform());
                      addSprite(look, base, "Default", -1);
                      auto& alt = root.scene().createObject("AltLook", &root.transform());
                      addSprite(alt, base + "_alt", "Default", -1).setEnabled(false);
                      if (!fill.empty()) {
                          // The main floor's fill sits below it and stretches on narrow screens.
                          root.getComponent<engine::SpriteRenderer>()->setEnabled(false);
                          alt.getComponent<engine::SpriteRenderer>()->sprite = SpriteLibrary::get(base + "_alt");
                          auto& under = root.scene().createObject("Fill", &root.transform());
                          under.transform().setLocalPosition({0, -size.y, 0});
                          addSprite(under, "Sprites/Ground/" + fill, "Default", -3);
                      }
                      root.addComponent<IndexSetting>(index);
                  }};
}

Prefab monkeyPrefab(const json& m) {
    std::string rig = m["rig"].get<std::string>();
    float speed = m["speed"].get<float>();
    float radius = m["radius"].get<float>();
    float mass = m["mass"].get<float>();
    // Spin damping: a round monkey would otherwise roll along the floor for many seconds
    // (nothing in the physics resists rolling), holding up the end of the turn.
    float angularDrag = m.at("angularDrag").get<float>();
    return Prefab{"Monkey_" + rig, [=](GameObject& root) {
                      root.tag = "Monkey";
                      root.layer = engine::LayerMask::kMonkey;
                      auto& body = root.addComponent<engine::Rigidbody2D>();
                      body.setMass(mass);
                      body.setAngularDrag(angularDrag);
                      auto& col = root.addComponent<engine::CircleCollider2D>();
                      col.setRadius(radius);
                      col.setMaterial({0.5f, 0.2f});
                      auto& skel = root.scene().createObject("Skeleton", &root.transform());
                      auto& anim = skel.addComponent<engine::SkeletonAnimation>();
                      anim.setSkeletonData("Skeletons/" + rig);
                      anim.setSortingLayerName("Monkey");
                      auto& trail = root.scene().createObject("Trail", &root.transform());
                      auto& tr = trail.addComponent<engine::TrailRenderer>();
                      tr.emitting = false;
                      tr.setSortingLayerName("Effect");
                      auto& monkey = root.addComponent<Monkey>();
                      monkey.speed = speed;
                  }};
}

Prefab targetPrefab(int index, const json& t) {
    float health = t["health"].get<float>();
    std::string skin = t["skin"].get<std::string>();
    float mass = t["mass"].get<float>();
    Vec2 size{t["size"][0].get<float>(), t["size"][1].get<float>()};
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
                      anim.setSkin(skin);
                      anim.setSortingLayerName("Objects");
                      anim.sortingOrder = 5;
                      const Vec2 offsets[4] = {{0, 0}, {-0.2f, 0.1f}, {0.0f, 0.2f}, {0.2f, 0.1f}};
                      for (int i = 0; i < 4; ++i) {
                          auto& b = root.scene().createObject("Banana" + std::to_string(i), &root.transform());
                          b.transform().setLocalPosition({offsets[i].x, offsets[i].y, 0});
                          addSprite(b, i == 0 ? "Sprites/Objects/star_burst" : "Sprites/Targets/banana", "Effect", 10);
                          if (i == 0) b.transform().setLocalScale({0.6f, 0.6f, 1});
                          b.setActive(i == 0);
                      }
                      auto& target = root.addComponent<Target>();
                      target.health = health;
                  }};
}

}  // namespace

bool loadGameData(GameData& data) {
    auto text = engine::Resources::loadText("Data/tuning");
    if (!text) {
        engine::Log::error(engine::Resources::root().string() + "/" + kTuning + ": missing; built-in tuning used");
        return false;
    }
    try {
        json j = json::parse(*text);
        const json& s = j.at("scene");
        data.SpeedSetting = s.at("SpeedSetting").get<float>();
        data.GravitySetting = s.at("GravitySetting").get<float>();
        data.WindMaxSetting = s.at("WindMaxSetting").get<float>();
        data.WindMinSetting = s.at("WindMinSetting").get<float>();
        data.VineHP = s.at("VineHP").get<float>();
        data.ShootingMaxDistanceSetting = s.at("ShootingMaxDistanceSetting").get<float>();
        data.MaxWaitTimeSetting = s.at("MaxWaitTimeSetting").get<float>();
        data.BrickKnockbackSetting = s.at("BrickKnockbackSetting").get<float>();
        data.DamagePersentSetting = s.at("DamagePersentSetting").get<float>();

        const json& shapes = j.at("blockShapes");
        const json& mats = j.at("materials");
        data.IceObjects = blockPrefabs(shapes, "Ice", mats.at("ice"));
        data.WoodObjects = blockPrefabs(shapes, "Wood", mats.at("wood"));
        data.stoneObjects = blockPrefabs(shapes, "Stone", mats.at("stone"));
        data.IronObjects = blockPrefabs(shapes, "Iron", mats.at("iron"));

        data.groundObjects.clear();
        const json& ground = j.at("ground");
        int fillUntil = j.at("groundFillerUntil").get<int>();
        for (int i = 0; i < fillUntil; ++i) {
            // Indices past the listed pieces repeat them, so every index up to the main floor
            // is a valid piece.
            const json& g = ground.at(static_cast<std::size_t>(i) % ground.size());
            data.groundObjects.push_back(groundPrefab(i, g.at("art").get<std::string>(),
                                                      {g["size"][0].get<float>(), g["size"][1].get<float>()},
                                                      readCollider(g.at("collider")), ""));
        }
        const json& floor = j.at("mainFloor");
        data.groundObjects.push_back(groundPrefab(floor.at("index").get<int>(), floor.at("art").get<std::string>(),
                                                  {floor["size"][0].get<float>(), floor["size"][1].get<float>()},
                                                  readCollider(floor.at("collider")),
                                                  floor.at("fill").get<std::string>()));

        data.monkeyObject.clear();
        for (const auto& m : j.at("monkeys")) data.monkeyObject.push_back(monkeyPrefab(m));
        data.targetObjects.clear();
        int ti = 0;
        for (const auto& t : j.at("targets")) data.targetObjects.push_back(targetPrefab(ti++, t));

        float bonusRadius = j.at("bonus").at("radius").get<float>();
        data.bonusObject = Prefab{"Bonus", [=](GameObject& root) {
                                      root.tag = "BonusObject";
                                      auto& c = root.addComponent<engine::CircleCollider2D>();
                                      c.setRadius(bonusRadius);
                                      c.setTrigger(true);
                                      addSprite(root, "Sprites/Objects/bonus", "Objects", 3);
                                  }};
        engine::PhysicsMaterial pad{j.at("pad").at("friction").get<float>(), j.at("pad").at("bounciness").get<float>()};
        data.ReflectionObject = Prefab{"ReflectionPad", [=](GameObject& root) {
                                           root.tag = "ReflectionObject";
                                           root.layer = engine::LayerMask::kReflection;
                                           addSprite(root, "Sprites/Objects/pad_block", "Objects", 1);
                                           root.addComponent<Spring>().material = pad;
                                       }};
        data.skeletonBackgrounds.clear();
        int backgrounds = j.at("backgrounds").get<int>();
        for (int i = 0; i < backgrounds; ++i) {
            data.skeletonBackgrounds.push_back(Prefab{"Background" + std::to_string(i), [i](GameObject& root) {
                                                          auto& anim = root.addComponent<engine::SkeletonAnimation>();
                                                          anim.setSkeletonData("Skeletons/bg" + std::to_string(i));
                                                          anim.setSortingLayerName("Background");
                                                          root.addComponent<Background>();
                                                          root.addComponent<IndexSetting>(i);
                                                      }});
        }
    } catch (const std::exception& e) {
        engine::Log::error(engine::Resources::root().string() + "/" + kTuning + ": " + e.what());
        return false;
    }
    return true;
}

}  // namespace canopy::content
