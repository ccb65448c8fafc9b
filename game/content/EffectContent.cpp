#include "game/content/EffectContent.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "game/objects/Effect.h"
#include "game/objects/EffectPool.h"

namespace canopy::content {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Scene;
using engine::Vec2;

namespace {

struct Emitter {
    const char* sprite;
    int count;
    float lifetime;
    Vec2 speed;
    float startSize, endSize;
    Color start, end;
    float gravity = 0;
    float direction = 90, spread = 360;
    float spawnRadius = 0;
    Vec2 spin{0, 0};
    float sizeVariation = 0.3f;
    int order = 0;
};

ParticleSystem& emitter(Scene& s, GameObject& parent, const char* name, const Emitter& e) {
    GameObject& o = s.createObject(name, &parent.transform());
    auto& ps = o.addComponent<ParticleSystem>();
    ps.texture = engine::SpriteLibrary::get(e.sprite);
    ps.bursts = {{0, e.count}};
    ps.duration = 0.05f;
    ps.startLifetime = e.lifetime;
    ps.startSpeed = e.speed;
    ps.startSize = e.startSize;
    ps.endSize = e.endSize;
    ps.startColor = e.start;
    ps.endColor = e.end;
    ps.gravityModifier = e.gravity;
    ps.direction = e.direction;
    ps.spreadDegrees = e.spread;
    ps.spawnRadius = e.spawnRadius;
    ps.startSpin = e.spin;
    ps.sizeVariation = e.sizeVariation;
    ps.maxParticles = e.count;
    ps.setSortingLayerName("Effect");
    ps.sortingOrder = e.order;
    return ps;
}

// A holder with `n` switched-off members, each built by `member`.
template <class F>
void pool(Scene& s, const EffectPool::Holder& h, float waitTime, F member) {
    GameObject& holder = s.createObject(h.name);
    for (std::size_t i = 0; i < h.size; ++i) {
        GameObject& m = s.createObject(std::string(h.name) + std::to_string(i), &holder.transform());
        member(m);
        m.addComponent<Effect>().waitTime = waitTime;
        m.setActive(false);
    }
}

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kClear{1, 1, 1, 0};
constexpr Color kDust{0.92f, 0.88f, 0.8f, 0.85f};
constexpr Color kDustEnd{0.85f, 0.8f, 0.72f, 0};

// Debris of a breaking block: its pieces fly apart and fall, with a puff of dust (and, for
// ice, a glint). Sized by the block's shape through the object's scale.
void debris(Scene& s, GameObject& m, const char* sprite, Color dustColor, bool glints) {
    emitter(s, m, "Pieces",
            {sprite,
             9,
             0.95f,
             {2.5f, 6.5f},
             0.45f,
             0.3f,
             kWhite,
             {1, 1, 1, 0.2f},
             1.1f,
             90,
             300,
             0.3f,
             {-720, 720},
             0.45f,
             2});
    emitter(s, m, "Dust",
            {"Sprites/Objects/dust",
             5,
             0.7f,
             {0.4f, 1.4f},
             0.7f,
             1.5f,
             dustColor,
             kDustEnd,
             -0.05f,
             90,
             360,
             0.35f,
             {-60, 60},
             0.3f,
             1});
    if (glints)
        emitter(s, m, "Glints",
                {"Sprites/Objects/sparkle",
                 5,
                 0.45f,
                 {1.0f, 3.0f},
                 0.35f,
                 0.0f,
                 kWhite,
                 kClear,
                 0.2f,
                 90,
                 360,
                 0.3f,
                 {-180, 180},
                 0.3f,
                 3});
}

}  // namespace

void buildEffects(Scene& s) {
    pool(s, EffectPool::kIce, 1.0f, [&](GameObject& m) {
        debris(s, m, "Sprites/Objects/debris_ice", {0.9f, 0.97f, 1.0f, 0.8f}, true);
    });
    pool(s, EffectPool::kWood, 1.0f, [&](GameObject& m) { debris(s, m, "Sprites/Objects/debris_wood", kDust, false); });
    pool(s, EffectPool::kRock, 1.0f, [&](GameObject& m) {
        debris(s, m, "Sprites/Objects/debris_stone", {0.8f, 0.8f, 0.8f, 0.85f}, false);
    });
    // A hard knock: a small puff and a few stars.
    pool(s, EffectPool::kDust, 0.5f, [&](GameObject& m) {
        emitter(s, m, "Puff",
                {"Sprites/Objects/dust",
                 5,
                 0.5f,
                 {0.5f, 1.6f},
                 0.35f,
                 0.85f,
                 kDust,
                 kDustEnd,
                 -0.05f,
                 90,
                 360,
                 0.1f,
                 {-90, 90},
                 0.3f,
                 1});
        emitter(s, m, "Stars",
                {"Sprites/Objects/star_burst",
                 3,
                 0.35f,
                 {1.2f, 2.4f},
                 0.3f,
                 0.05f,
                 kWhite,
                 {1, 1, 1, 0.3f},
                 0,
                 90,
                 360,
                 0.05f,
                 {-240, 240},
                 0.3f,
                 2});
    });
    // A hard landing on the ground: a wide cloud rolling out sideways along the surface.
    pool(s, EffectPool::kGroundDust, 0.8f, [&](GameObject& m) {
        emitter(s, m, "Cloud",
                {"Sprites/Objects/dust",
                 10,
                 0.85f,
                 {0.8f, 2.4f},
                 0.45f,
                 1.3f,
                 kDust,
                 kDustEnd,
                 -0.12f,
                 90,
                 150,
                 0.2f,
                 {-60, 60},
                 0.35f,
                 1});
    });
    // A collected bonus: a ring of golden glints.
    pool(s, EffectPool::kBonus, 0.8f, [&](GameObject& m) {
        emitter(s, m, "Glints",
                {"Sprites/Objects/sparkle",
                 12,
                 0.7f,
                 {1.8f, 3.6f},
                 0.45f,
                 0.0f,
                 {1, 0.95f, 0.6f, 1},
                 {1, 0.85f, 0.3f, 0.2f},
                 0.3f,
                 90,
                 360,
                 0.1f,
                 {-200, 200},
                 0.3f,
                 3});
        emitter(s, m, "Flash",
                {"Sprites/Objects/star_burst", 1, 0.3f, {0, 0}, 0.6f, 1.4f, kWhite, kClear, 0, 90, 0, 0, {0, 0}, 0, 4});
    });

    // The result pop-up's totem sparkle: a fountain of glints, placed and shown by the pop-up.
    GameObject& totem = s.createObject("ResultPopUpTotemEffect");
    GameObject& sparkle = s.createObject("TotemSparkle", &totem.transform());
    emitter(s, sparkle, "Glints",
            {"Sprites/Objects/sparkle",
             16,
             0.9f,
             {1.5f, 3.2f},
             0.5f,
             0.05f,
             {1, 0.97f, 0.7f, 1},
             {1, 0.9f, 0.4f, 0},
             0.5f,
             90,
             70,
             0.2f,
             {-200, 200},
             0.3f,
             20});

    // The skill hint of the tutorial stages: a finger tapping above the field with ripples.
    GameObject& hint = s.createObject("SkilEffect");
    hint.transform().setPosition({0, 2.2f, 0});
    auto& hand = hint.addComponent<engine::SkeletonAnimation>();
    hand.setSkeletonData("Skeletons/tap_hint");
    hand.setAnimation(0, "animation", true);
    hand.setSortingLayerName("Effect");
    hand.sortingOrder = 30;
    ParticleSystem& ripple = emitter(
        s, hint, "Ripple",
        {"Sprites/Objects/ring", 1, 0.6f, {0, 0}, 0.3f, 1.4f, {1, 1, 1, 0.9f}, kClear, 0, 90, 0, 0, {0, 0}, 0, 29});
    ripple.transform().setLocalPosition({0, 0.45f, 0});
    ripple.looping = true;
    ripple.duration = 0.8f;
    ripple.playOnAwake = true;

    s.createObject("EffectPool").addComponent<EffectPool>();
}

}  // namespace canopy::content
