/*
 * Ties the component's lifetime to a Box2D revolute joint: ensureJoint makes it when every
 * condition is met, destroyJoint removes it, and the setters go through recreate. Awake registers
 * the hinge with Physics2D, whose step calls ensureJoint again, so a refused attempt is simply
 * retried. The life token tells whether the Box2D world still exists before it is touched.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

HingeJoint2D::~HingeJoint2D() {
    destroyJoint();
    if (registered_ && worldAlive()) physics_->removeHinge(*this);
}

void HingeJoint2D::awake() {
    physics_ = &Physics2D::of(gameObject().scene());
    life_ = physics_->lifeToken();
    physics_->addHinge(*this);
    registered_ = true;
}

void HingeJoint2D::onEnable() { ensureJoint(); }
void HingeJoint2D::onDisable() { destroyJoint(); }
void HingeJoint2D::onDestroyRequested() { destroyJoint(); }

void HingeJoint2D::onDestroy() {
    destroyJoint();
    if (registered_ && worldAlive()) physics_->removeHinge(*this);
    registered_ = false;
}

void HingeJoint2D::setConnectedBody(Rigidbody2D* body) {
    connected_.reset(body);
    hadConnected_ = body != nullptr;
    recreate();
}

void HingeJoint2D::setAnchor(Vec2 localPoint) {
    anchor_ = localPoint;
    recreate();
}

void HingeJoint2D::setCollideConnected(bool on) {
    collideConnected_ = on;
    recreate();
}

// Acts only when a joint exists; otherwise the new setting just waits for the next ensureJoint.
// While the world is stepping, the old joint is queued for removal and the new one is made before
// the next step.
void HingeJoint2D::recreate() {
    if (!joint_) return;
    destroyJoint();
    ensureJoint();
}

void HingeJoint2D::ensureJoint() {
    if (joint_ || !worldAlive() || destroyRequested() || !isActiveAndEnabled()) return;
    if (physics_->locked()) return;  // the next physicsStep tries again
    Rigidbody2D* own = getComponent<Rigidbody2D>();
    if (!own || own->destroyRequested() || !own->body()) return;
    Rigidbody2D* other = connected_.get();
    if (hadConnected_ && (!other || other->destroyRequested())) return;  // its partner is gone
    if (other && !other->body()) return;
    // Initialize derives the local anchors from the body poses, while the pin point comes from the
    // transform, so both have to agree before the joint is made.
    own->syncFromTransform();
    if (other) other->syncFromTransform();

    Vec3 w = transform().transformPoint({anchor_.x, anchor_.y, 0});
    b2Body* bodyA = own->body();
    b2Body* bodyB = other ? other->body() : physics_->groundBody();
    if (!bodyB || bodyA == bodyB) return;
    b2RevoluteJointDef def;
    def.Initialize(bodyA, bodyB, b2Vec2(w.x, w.y));
    def.collideConnected = collideConnected_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    joint_ = static_cast<b2RevoluteJoint*>(physics_->world().CreateJoint(&def));
    if (other) {
        Vec3 local = other->transform().inverseTransformPoint(Vec3{w.x, w.y, 0});
        connectedAnchor_ = {local.x, local.y};
    } else {
        connectedAnchor_ = {w.x, w.y};
    }
}

// Clears joint_ first, so a repeated call does nothing. With the world gone, Box2D has already
// freed the joint and only the pointer needs dropping.
void HingeJoint2D::destroyJoint() {
    if (!joint_) return;
    b2RevoluteJoint* j = joint_;
    joint_ = nullptr;
    if (!worldAlive()) return;
    if (physics_->locked()) {
        // The component may be gone when the queued removal runs: the zeroed user data keeps
        // SayGoodbye from calling it, and the lambda captures no `this`.
        j->GetUserData().pointer = 0;
        Physics2D* p = physics_;
        physics_->whenUnlocked([p, j] { p->world().DestroyJoint(j); });
        return;
    }
    physics_->world().DestroyJoint(j);
}

void HingeJoint2D::jointGone() { joint_ = nullptr; }

Vec2 HingeJoint2D::worldAnchor() const {
    if (joint_) {
        b2Vec2 p = joint_->GetAnchorA();
        return {p.x, p.y};
    }
    Vec3 w = transform().transformPoint({anchor_.x, anchor_.y, 0});
    return {w.x, w.y};
}

Vec2 HingeJoint2D::connectedWorldAnchor() const {
    if (!joint_) return worldAnchor();
    b2Vec2 p = joint_->GetAnchorB();
    return {p.x, p.y};
}

Vec2 HingeJoint2D::reactionForce() const {
    if (!joint_) return {};
    // Box2D keeps an impulse and multiplies it by the inverse step: 1 / 0.02 = 50, so 0.2 N s
    // reads as 10 N.
    b2Vec2 f = joint_->GetReactionForce(1.0f / 0.02f);
    return {f.x, f.y};
}

}  // namespace engine
