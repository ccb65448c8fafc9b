/*
 * Builds a stage's particle effects and the totem sparkle of the result pop-up. An Emitter
 * describes one burst in numbers; emitter hangs it on a named child object, and emitterOn copies
 * it into a ParticleSystem. buildEffects uses these through pool, which makes a holder per effect
 * kind and fills it with switched-off members, each carrying an Effect with its wait time. The
 * tutorial hint stands outside the pools and loops by itself. The EffectPool object is created
 * last, when every holder and member is already in the scene.
 */
#include "game/content/EffectContent.h"

#include <string>
#include <string_view>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ParticleGraphic.h"
#include "game/objects/Effect.h"
#include "game/objects/EffectPool.h"
#include "game/platform/PlayerOptions.h"

namespace canopy::content {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Scene;
using engine::Vec2;

namespace {

// One burst of particles. The tables below name the fields, which C++ accepts only in the order
// declared here, and the hint's ripple fills them purely by position, so a field inserted in the
// middle would shift its values. Fields after the colours have defaults: upward direction, full
// circle, no gravity, no spin.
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

// Works on the object it is given and adds no child, so the caller decides where the particles
// live. It leaves looping and playOnAwake untouched; the ripple sets those itself on the returned
// system.
ParticleSystem& emitterOn(GameObject& o, const Emitter& e) {
    auto& ps = o.addComponent<ParticleSystem>();
    ps.texture = engine::SpriteLibrary::get(e.sprite);
    // The whole count leaves at time 0 as a single burst; nothing trickles out afterwards.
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
    // The cap is the size of one burst, so the two cannot disagree: 10 pieces in the burst, room
    // for 10. Both follow from count, and changing only one of them would cut the burst short or
    // reserve room for nothing.
    ps.maxParticles = e.count;
    ps.setSortingLayerName("Effect");
    ps.sortingOrder = e.order;
    return ps;
}

// The name is more than a label: an emitter called "Flash" is made fully transparent under reduced
// motion, so renaming one changes that behaviour. The setting is read while the effect is built,
// not each time it plays.
ParticleSystem& emitter(Scene& s, GameObject& parent, const char* name, const Emitter& e) {
    ParticleSystem& ps = emitterOn(s.createObject(name, &parent.transform()), e);
    // With reduced motion a flash still runs its course, unseen (so every other effect draws
    // what it always draws).
    if (std::string_view(name) == "Flash" && PlayerOptions::reducedMotion()) ps.startColor.a = ps.endColor.a = 0;
    return ps;
}

// A holder with `n` switched-off members, each built by `member`.
template <class F>
void pool(Scene& s, const EffectPool::Holder& h, float waitTime, F member) {
    // Members are named after their holder with a running number from 0, so a holder of size 3
    // gets suffixes 0, 1 and 2. They sit under the holder as children, and a size of 0 leaves an
    // empty holder.
    GameObject& holder = s.createObject(h.name);
    for (std::size_t i = 0; i < h.size; ++i) {
        GameObject& m = s.createObject(std::string(h.name) + std::to_string(i), &holder.transform());
        member(m);
        m.addComponent<Effect>().waitTime = waitTime;
        // Switched off last, once the emitters and the Effect are in place, so the stage starts
        // with no pooled effect showing.
        m.setActive(false);
    }
}

constexpr Color kWhite{1, 1, 1, 1};
// White with no alpha instead of black, so that a fade from kWhite changes only the opacity and
// does not darken on its way out.
constexpr Color kClear{1, 1, 1, 0};
constexpr Color kDust{0.92f, 0.88f, 0.8f, 0.85f};
// Every dust emitter ends on this colour, whatever it started with, so the grey dust of rock and
// the bluish dust of ice both fade to the same transparent tan.
constexpr Color kDustEnd{0.85f, 0.8f, 0.72f, 0};

// Debris of a breaking block: its pieces fly apart and fall, with a puff of dust (and, for
// ice, a glint). Sized by the block's shape through the object's scale.
void debris(Scene& s, GameObject& m, const char* sprite, Color dustColor, bool glints) {
    // The pieces shrink only from 0.65 to 0.45 and keep an alpha of 0.2, so they still show when
    // their 0.95 seconds end. Their order of 2 puts them over the dust at 1 and under the glints
    // at 3.
    emitter(s, m, "Pieces",
            {.sprite = sprite,
             .count = 10,
             .lifetime = 0.95f,
             .speed = {2.5f, 6.5f},
             .startSize = 0.65f,
             .endSize = 0.45f,
             .start = kWhite,
             .end = {1, 1, 1, 0.2f},
             .gravity = 1.1f,
             .direction = 90,
             .spread = 300,
             .spawnRadius = 0.3f,
             .spin = {-720, 720},
             .sizeVariation = 0.45f,
             .order = 2});
    // Negative gravity lets the dust drift upwards while the pieces fall, and it more than doubles
    // in size, from 0.7 to 1.5, as it thins out.
    emitter(s, m, "Dust",
            {.sprite = "Sprites/Objects/dust",
             .count = 5,
             .lifetime = 0.7f,
             .speed = {0.4f, 1.4f},
             .startSize = 0.7f,
             .endSize = 1.5f,
             .start = dustColor,
             .end = kDustEnd,
             .gravity = -0.05f,
             .direction = 90,
             .spread = 360,
             .spawnRadius = 0.35f,
             .spin = {-60, 60},
             .sizeVariation = 0.3f,
             .order = 1});
    if (glints)
        emitter(s, m, "Glints",
                {.sprite = "Sprites/Objects/sparkle",
                 .count = 5,
                 .lifetime = 0.45f,
                 .speed = {1.0f, 3.0f},
                 .startSize = 0.35f,
                 .endSize = 0.0f,
                 .start = kWhite,
                 .end = kClear,
                 .gravity = 0.2f,
                 .direction = 90,
                 .spread = 360,
                 .spawnRadius = 0.3f,
                 .spin = {-180, 180},
                 .sizeVariation = 0.3f,
                 .order = 3});
}

}  // namespace

// Holder names and sizes come from the EffectPool constants, so a pool is resized there and not
// here. The wait of 1.0 given to the three debris pools is longer than their longest particle
// life, 0.95 for the pieces.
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
                {.sprite = "Sprites/Objects/dust",
                 .count = 5,
                 .lifetime = 0.5f,
                 .speed = {0.5f, 1.6f},
                 .startSize = 0.35f,
                 .endSize = 0.85f,
                 .start = kDust,
                 .end = kDustEnd,
                 .gravity = -0.05f,
                 .direction = 90,
                 .spread = 360,
                 .spawnRadius = 0.1f,
                 .spin = {-90, 90},
                 .sizeVariation = 0.3f,
                 .order = 1});
        emitter(s, m, "Stars",
                {.sprite = "Sprites/Objects/star_burst",
                 .count = 3,
                 .lifetime = 0.35f,
                 .speed = {1.2f, 2.4f},
                 .startSize = 0.3f,
                 .endSize = 0.05f,
                 .start = kWhite,
                 .end = {1, 1, 1, 0.3f},
                 .gravity = 0,
                 .direction = 90,
                 .spread = 360,
                 .spawnRadius = 0.05f,
                 .spin = {-240, 240},
                 .sizeVariation = 0.3f,
                 .order = 2});
    });
    // A hard landing on the ground: a wide cloud rolling out sideways along the surface.
    pool(s, EffectPool::kGroundDust, 0.8f, [&](GameObject& m) {
        // The spread is narrowed to 150 degrees about straight up, where the knock's puff uses the
        // full 360, so the cloud does not shoot straight down into the ground it rises from.
        emitter(s, m, "Cloud",
                {.sprite = "Sprites/Objects/dust",
                 .count = 10,
                 .lifetime = 0.85f,
                 .speed = {0.8f, 2.4f},
                 .startSize = 0.45f,
                 .endSize = 1.3f,
                 .start = kDust,
                 .end = kDustEnd,
                 .gravity = -0.12f,
                 .direction = 90,
                 .spread = 150,
                 .spawnRadius = 0.2f,
                 .spin = {-60, 60},
                 .sizeVariation = 0.35f,
                 .order = 1});
    });
    // A collected bonus: a ring of golden glints.
    pool(s, EffectPool::kBonus, 0.8f, [&](GameObject& m) {
        emitter(s, m, "Glints",
                {.sprite = "Sprites/Objects/sparkle",
                 .count = 12,
                 .lifetime = 0.7f,
                 .speed = {1.8f, 3.6f},
                 .startSize = 0.45f,
                 .endSize = 0.0f,
                 .start = {1, 0.95f, 0.6f, 1},
                 .end = {1, 0.85f, 0.3f, 0.2f},
                 .gravity = 0.3f,
                 .direction = 90,
                 .spread = 360,
                 .spawnRadius = 0.1f,
                 .spin = {-200, 200},
                 .sizeVariation = 0.3f,
                 .order = 3});
        // A single motionless star that grows from 0.6 to 1.4 in 0.3 seconds while it fades.
        // Speed, spin and size variation are all zero, so it looks the same each time.
        emitter(s, m, "Flash",
                {.sprite = "Sprites/Objects/star_burst",
                 .count = 1,
                 .lifetime = 0.3f,
                 .speed = {0, 0},
                 .startSize = 0.6f,
                 .endSize = 1.4f,
                 .start = kWhite,
                 .end = kClear,
                 .gravity = 0,
                 .direction = 90,
                 .spread = 0,
                 .spawnRadius = 0,
                 .spin = {0, 0},
                 .sizeVariation = 0,
                 .order = 4});
    });

    // The skill hint of the tutorial stages: a finger tapping above the field with ripples.
    GameObject& hint = s.createObject("SkilEffect");
    hint.transform().setPosition({0, 2.2f, 0});
    auto& hand = hint.addComponent<engine::SkeletonAnimation>();
    hand.setSkeletonData("Skeletons/tap_hint");
    hand.setAnimation(0, "animation", true);
    hand.setSortingLayerName("Effect");
    hand.sortingOrder = 30;
    // The ring is drawn at order 29, one below the hand at 30, so the finger stays on top of its
    // own ripple.
    ParticleSystem& ripple = emitter(
        s, hint, "Ripple",
        {"Sprites/Objects/ring", 1, 0.6f, {0, 0}, 0.3f, 1.4f, {1, 1, 1, 0.9f}, kClear, 0, 90, 0, 0, {0, 0}, 0, 29});
    ripple.transform().setLocalPosition({0, 0.45f, 0});
    // These override the one-shot settings made by emitterOn. A ring lives 0.6 seconds and the
    // loop lasts 0.8, so each ring is gone before the next is due, which the cap of one particle
    // needs.
    ripple.looping = true;
    ripple.duration = 0.8f;
    ripple.playOnAwake = true;

    s.createObject("EffectPool").addComponent<EffectPool>();
}

// The particles go on the given element itself through emitterOn, with no child in between, so the
// ParticleGraphic added below sits beside the ParticleSystem on the same object.
void buildTotemSparkle(GameObject& sparkle) {
    // A fountain of glints over the totem, drawn in the pop-up on real time (game time stands
    // still behind the result).
    emitterOn(sparkle, {.sprite = "Sprites/Objects/sparkle",
                        .count = 22,
                        .lifetime = 0.9f,
                        .speed = {1.5f, 3.2f},
                        .startSize = 0.5f,
                        .endSize = 0.05f,
                        .start = {1, 0.97f, 0.7f, 1},
                        .end = {1, 0.9f, 0.4f, 0},
                        .gravity = 0.5f,
                        .direction = 90,
                        .spread = 70,
                        .spawnRadius = 0.2f,
                        .spin = {-200, 200},
                        .sizeVariation = 0.3f,
                        .order = 20});
    sparkle.addComponent<engine::ParticleGraphic>().unitSize = 60;
    sparkle.setActive(false);  // a pooled effect: off until a completed bonus tier switches it on
}

}  // namespace canopy::content
