/*
 * Releases the carried rock a moment after the skill is used. usingSkil shows the end of the skill
 * pose and starts throwRock, which hands the rock to physics, cuts it loose with a downward speed
 * and half a second later moves it to the monkeys' collision layer. A missing rock, or one without
 * the needed components, ends the sequence early.
 */
#include "game/monkeys/Hylobatidae.h"

#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/manager/GameData.h"

namespace canopy {

void Hylobatidae::awake() {
    Monkey::awake();
    monkeyType = MonkeyType::Hylobatidae;
}

void Hylobatidae::start() {
    Monkey::start();
    if (GameData* data = GameData::getInstance()) rockGravitySpeed *= data->SpeedSetting;
}

void Hylobatidae::usingSkil() {
    Monkey::usingSkil();
    if (playing("wing_02")) return;
    isUseSkil = true;
    // A clip of 1 second starts at 0.9, so it runs out as throwRock's first wait ends; one shorter
    // than 0.1 starts at 0.
    if (skeletonAnim && !playing("skill")) {
        skeletonAnim->clearTrack(0);
        // Only the throw at the end of the skill pose is shown.
        if (auto entry = skeletonAnim->setAnimation(0, "skill", false))
            entry->trackTime = std::max(0.0f, entry->duration() - 0.1f);
    }
    startSequence(throwRock());
}

engine::Sequence Hylobatidae::throwRock() {
    co_await engine::waitSeconds(0.1);
    if (skeletonAnim) skeletonAnim->setAnimation(0, "wing_01_02", true);
    if (!rock) co_return;
    auto* sprite = rock->getComponent<engine::SpriteRenderer>();
    auto* col = rock->getComponent<engine::Collider2D>();
    auto* body = rock->getComponent<engine::Rigidbody2D>();
    auto* rockTrail = rock->getComponent<engine::TrailRenderer>();
    if (!sprite || !col || !body || !rockTrail) co_return;
    sprite->setEnabled(true);
    sprite->sortingOrder = 0;
    col->setEnabled(true);
    body->setKinematic(false);
    rockTrail->setEnabled(true);
    rockTrail->emitting = true;
    rock->transform().setLocalScale({0.95f, 0.95f, 0.95f});
    // Detached, the rock no longer follows the monkey's transform.
    rock->transform().setParent(nullptr);
    body->setVelocity({0, -rockGravitySpeed});
    // The copy keeps pointing at this rock across the wait, and the check after it covers a rock
    // destroyed meanwhile.
    engine::Ref<engine::GameObject> thrown = rock;
    co_await engine::waitSeconds(0.5);
    if (!thrown) co_return;
    thrown->layer = engine::LayerMask::kMonkey;
    // The colliders have to take up the new layer, so this follows the change of layer.
    for (auto* c : thrown->getComponents<engine::Collider2D>()) c->refreshFilter();
}

void Hylobatidae::onCollisionEnter(const engine::Collision2D& c) {
    if (state == MonkeyState::IDLE || state == MonkeyState::EXIT) return;
    Monkey::onCollisionEnter(c);
}

}  // namespace canopy
