/*
 * Turns contacts and outside damage into lost hit points, and lost hit points into looks, loosened
 * hinges, debris and score. onCollisionEnter and addDamage both lower health, call
 * weakenAndShowDamage and request destruction at zero; onDestroy then gives sound and score by
 * looking at the health that is left. The material is a private copy of the object's tag taken in
 * awake, which changeIce can replace, so damage stages, debris and sound follow the copy.
 */
#include "game/objects/Brick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/manager/GameData.h"
#include "game/manager/SoundManager.h"
#include "game/manager/StageManager.h"
#include "game/objects/EffectPool.h"
#include "game/objects/IndexSetting.h"
#include "game/objects/Target.h"

namespace canopy {

using engine::Collision2D;
using engine::Rigidbody2D;

// Effect and points need a stage, but the pick-up is removed either way. The effect reads its
// position, so it comes before the destruction.
void collectBonus(engine::GameObject& bonus) {
    if (StageManager* stage = StageManager::getInstance()) {
        if (auto* fx = EffectPool::getInstance()) fx->usingBonusEffect(bonus.transform().position().xy());
        stage->getBonusPoints(static_cast<int>(bonus.instanceId()));
    }
    bonus.scene().destroy(bonus);
}

void Brick::awake() {
    // Full health is fixed here; a later setHp changes the current value but not the maximum that
    // the damage stages are measured against.
    maxHealth = health;
    tag = gameObject().tag;
    spriteRenderer = gameObject().getComponentInChildren<engine::SpriteRenderer>(true);
    rigidbody = getComponent<Rigidbody2D>();
}

// Ground counts the block's own mass, a reflection pad half the block's own momentum, and anything
// else the harder of two readings. With relative speed 6, other mass 2, own mass 1 and own speed 3
// the last case gives max(12, 3) = 12. The ground rule wins if both flags are set.
float Brick::impactOf(const Collision2D& c, const Rigidbody2D& self, bool groundRule, bool reflectionRule) {
    float rel = c.relativeVelocity.length();
    if (groundRule) return rel * self.mass();
    if (reflectionRule) return self.velocity().length() * self.mass() * 0.5f;
    float otherMass = c.rigidbody ? c.rigidbody->mass() : 0.0f;
    return std::max(rel * otherMass, self.velocity().length() * self.mass());
}

void Brick::onCollisionEnter(const Collision2D& c) {
    if (!rigidbody) rigidbody = getComponent<Rigidbody2D>();
    if (!rigidbody) return;
    engine::GameObject& other = *c.gameObject;
    if (other.tag == "DestroyObject") gameObject().scene().destroy(gameObject());
    bool ground = other.tag == "GroundObject";
    if (!c.rigidbody && !ground) return;

    float impact = impactOf(c, *rigidbody, ground, other.tag == "ReflectionObject");
    // Light touches cost nothing, so a resting stack does not wear itself down through contacts
    // below 0.5.
    if (impact < 0.5f) return;
    GameData* data = GameData::getInstance();
    health -= impact * (data ? data->DamagePersentSetting : 1.0f);
    weakenAndShowDamage();

    engine::Vec2 point = c.contacts.empty() ? transform().position().xy() : c.contacts.front();
    EffectPool* fx = EffectPool::getInstance();
    if (impact > 1 && impact > maxHealth * 0.33f && fx) fx->usingNormalEffect(point);
    if (health <= 0) {
        if (fx && (tag == "IceObject" || tag == "WoodObject" || tag == "StoneObject"))
            fx->usingEffect(tag, point, shapeIndex());
        gameObject().scene().destroy(gameObject());
        return;
    }

    // Only free bodies (monkeys, split monkeys, rocks) knock a block back.
    if (c.rigidbody && !other.getComponent<Brick>() && !other.getComponent<Target>()) {
        engine::Vec3 d = (transform().position() - other.transform().position()).normalized();
        float k = data ? data->BrickKnockbackSetting : 1.0f;
        // The push is added to the present velocity and shrinks with the block's mass: impact 12,
        // factor 1 and mass 2 add 12 * 0.3 / 2 = 1.8 along the line from the striking body's
        // centre to the block's.
        rigidbody->setVelocity(rigidbody->velocity() +
                               engine::Vec2{d.x, d.y} * (impact * 0.3f * k / rigidbody->mass()));
    }
}

void Brick::addDamage(float damage) {
    // A block already at zero is ignored, so repeated calls here cannot play the debris again.
    if (damage < 0.5f || health <= 0) return;
    health -= damage;
    weakenAndShowDamage();
    if (health <= 0) {
        EffectPool* fx = EffectPool::getInstance();
        if (fx && (tag == "IceObject" || tag == "WoodObject" || tag == "StoneObject"))
            fx->usingEffect(tag, transform().position().xy(), shapeIndex());
        gameObject().scene().destroy(gameObject());
    }
}

void Brick::weakenAndShowDamage() {
    if (auto* joint = getComponent<engine::HingeJoint2D>(); joint && health < maxHealth * 0.5f)
        joint->setEnabled(false);
    if (tag == "WoodObject") {
        if (health <= maxHealth * 0.5f) showSprite(sprites[0]);
    } else if (tag == "StoneObject") {
        // The lower limit is tested first because a value under it also passes the higher one. A
        // stone block with a maximum of 9 shows the first stage from 5.94 down and the second from
        // 2.97 down.
        if (health <= maxHealth * 0.33f)
            showSprite(sprites[1]);
        else if (health <= maxHealth * 0.66f)
            showSprite(sprites[0]);
    }
}

void Brick::showSprite(const engine::Sprite& s) {
    if (spriteRenderer) spriteRenderer->sprite = s;
}

int Brick::shapeIndex() const {
    auto* idx = getComponent<IndexSetting>();
    return idx ? idx->Index : 1;
}

void Brick::onDestroy() {
    // A block removed with hit points left gives neither sound nor score.
    if (health > 0) return;
    if (auto* sound = SoundManager::getInstance()) sound->usingEffectSound(EffectSound::BreakObject, tag);
    if (StageManager* stage = StageManager::getInstance()) stage->addScore(score);
}

void Brick::lateUpdate() {
    // The hinge list is fetched again when the number of components changes, which spares a lookup
    // on each frame.
    if (gameObject().components().size() != componentCount_) {
        componentCount_ = gameObject().components().size();
        hinges_ = gameObject().getComponents<engine::HingeJoint2D>();
    }
    if (hinges_.empty() || !hinges_.front()->enabled()) return;
    // A hinge without a connected body is switched off, so the block does not stay pinned after
    // its neighbour has gone.
    for (auto* j : hinges_)
        if (!j->connectedBody()) j->setEnabled(false);
}

void Brick::cutGroundJoint() {
    for (auto* j : gameObject().getComponents<engine::HingeJoint2D>()) {
        Rigidbody2D* other = j->connectedBody();
        if (other && other->gameObject().tag == "GroundObject") j->setEnabled(false);
    }
}

void Brick::changeIce() {
    auto* idx = getComponent<IndexSetting>();
    GameData* data = GameData::getInstance();
    if (!idx || !iceSprite || !data) return;
    if (idx->Index < 0 || idx->Index >= static_cast<int>(data->IceObjects.size())) return;
    // The ice template's hit points: build a throw-away copy of it to read them.
    float iceHealth = health;
    {
        engine::Scene& scene = gameObject().scene();
        engine::GameObject& probe = scene.createObject("IceProbe");
        probe.setActive(false);
        data->IceObjects[static_cast<std::size_t>(idx->Index)].build(probe);
        if (auto* b = probe.getComponent<Brick>()) iceHealth = b->health;
        scene.destroy(probe);
    }
    tag = "IceObject";
    showSprite(iceSprite);
    if (rigidbody) rigidbody->setMass(1);
    maxHealth = iceHealth;
    // Health above 3 becomes the ice template's value, while a weaker block keeps what it has.
    // With a template value of 5, a block at 8 drops to 5 and one at 2 stays at 2 out of 5.
    if (health > 3) health = iceHealth;
}

void Brick::onColliderAndRigidbody() {
    if (auto* col = getComponent<engine::Collider2D>()) col->setEnabled(true);
    if (auto* body = getComponent<Rigidbody2D>()) body->setKinematic(false);
}

void Brick::onTriggerEnter(engine::Collider2D& other) {
    engine::GameObject& g = other.gameObject();
    // The check keeps a pick-up already marked for destruction from being collected twice.
    if (g.tag == "BonusObject" && !g.destroyRequested()) collectBonus(g);
}

}  // namespace canopy
