#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace engine {

namespace {
b2BodyType toBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Colliders whose shapes belong to this body: on its object or on descendants without a
// nearer body of their own.
bool belongsTo(const Collider2D& c, const Rigidbody2D& rb) {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        for (Rigidbody2D* r : t->gameObject().getComponents<Rigidbody2D>())
            if (!r->destroyRequested()) return r == &rb;
    }
    return false;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() { destroyBody(); }

Physics2D* Rigidbody2D::physics() const { return worldAlive() ? physics_ : nullptr; }

void Rigidbody2D::awake() { createBody(); }

void Rigidbody2D::createBody() {
    if (body_ || destroyRequested()) return;
    physics_ = &Physics2D::of(gameObject().scene());
    life_ = physics_->lifeToken();
    if (physics_->locked()) {
        physics_->whenUnlocked([self = Ref<Rigidbody2D>(this)] {
            if (self) self->createBody();
        });
        return;
    }
    Vec3 p = transform().position();
    float r = transform().rotation();
    b2BodyDef def;
    def.type = toBox2D(type_);
    def.position.Set(p.x, p.y);
    def.angle = r * kDegToRad;
    def.gravityScale = gravityScale_;
    def.linearDamping = linearDrag_;
    def.angularDamping = angularDrag_;
    def.fixedRotation = freezeRotation();
    def.linearVelocity.Set(pendingVelocity_.x, pendingVelocity_.y);
    def.angularVelocity = freezeRotation() ? 0.0f : pendingAngularVelocity_ * kDegToRad;
    def.enabled = enabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = physics_->world().CreateBody(&def);
    lastPosition_ = p.xy();
    lastRotation_ = r;
    markPoseSeen();
    physics_->addBody(*this);
    // Colliders that woke before this body sit on their own static bodies (or wait): take them.
    for (Collider2D* c : gameObject().getComponentsInChildren<Collider2D>(true))
        if (c->isActiveAndEnabled() && !c->destroyRequested() && belongsTo(*c, *this)) c->rebuild();
    applyMass();
    attachFreezeJoint();
}

void Rigidbody2D::attachFreezeJoint() {
    detachFreezeJoint();
    int bits = constraints_ & (kFreezePositionX | kFreezePositionY);
    if (!body_ || bits == 0 || body_->GetType() != b2_dynamicBody) return;
    b2Body* ground = physics_->groundBody();
    b2Vec2 at = body_->GetPosition();
    if (bits == (kFreezePositionX | kFreezePositionY)) {
        b2RevoluteJointDef def;
        def.Initialize(ground, body_, at);
        freezeJoint_ = physics_->world().CreateJoint(&def);
    } else {
        // No spring: the body slides freely along the axis that is not frozen.
        b2WheelJointDef def;
        def.Initialize(ground, body_, at, bits == kFreezePositionX ? b2Vec2(0, 1) : b2Vec2(1, 0));
        freezeJoint_ = physics_->world().CreateJoint(&def);
    }
}

void Rigidbody2D::detachFreezeJoint() {
    if (!freezeJoint_) return;
    b2Joint* j = freezeJoint_;
    freezeJoint_ = nullptr;
    // Every caller runs with the world unlocked (before a step or from whenUnlocked).
    if (worldAlive() && !physics_->locked()) physics_->world().DestroyJoint(j);
}

void Rigidbody2D::destroyBody() {
    if (!body_) return;
    b2Body* body = body_;
    body_ = nullptr;
    freezeJoint_ = nullptr;  // goes with the body
    if (!worldAlive()) return;
    physics_->removeBody(*this);
    if (physics_->locked()) {
        // Not reachable from game code (nothing of ours runs inside a step); never leave a
        // dangling body behind if it ever is.
        Log::error("Rigidbody2D destroyed while the world was stepping; removal deferred");
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->GetUserData().pointer = 0;
        body->GetUserData().pointer = 0;
        Physics2D* w = physics_;
        physics_->whenUnlocked([w, body] { w->world().DestroyBody(body); });
        return;
    }
    std::vector<Collider2D*> riders;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        if (c && std::find(riders.begin(), riders.end(), c) == riders.end()) riders.push_back(c);
    }
    for (Collider2D* c : riders) c->releaseFixtures();
    physics_->world().DestroyBody(body);  // joints on it say goodbye to their HingeJoint2D
    // Colliders that stay (only this component went) move to the next body up or their own.
    for (Collider2D* c : riders) {
        bool going = false;
        for (const Transform* t = &c->transform(); t && !going; t = t->parent())
            going = t->gameObject().destroyRequested();
        if (!going && !c->destroyRequested() && c->isActiveAndEnabled()) c->rebuild();
    }
}

void Rigidbody2D::onEnable() {
    if (!body_ || !worldAlive()) return;
    physics_->whenUnlocked([self = Ref<Rigidbody2D>(this)] {
        if (self && self->body_) self->body_->SetEnabled(true);
    });
}

void Rigidbody2D::onDisable() {
    if (!body_ || !worldAlive()) return;
    physics_->whenUnlocked([self = Ref<Rigidbody2D>(this)] {
        if (self && self->body_) self->body_->SetEnabled(false);
    });
}

void Rigidbody2D::onDestroyRequested() { destroyBody(); }
void Rigidbody2D::onDestroy() { destroyBody(); }

void Rigidbody2D::applyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Density 1 on every fixture gives the shape of the mass; scale it to the set mass.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    float ratio = md.mass > 0 ? mass_ / md.mass : 1.0f;
    md.mass = mass_;
    md.I *= ratio;
    body_->SetMassData(&md);
}

void Rigidbody2D::setMass(float kg) {
    mass_ = std::max(kg, 1e-4f);
    applyMass();
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::setLinearDrag(float drag) {
    linearDrag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (type_ == type) return;
    type_ = type;
    if (!body_) return;
    physics_->whenUnlocked([self = Ref<Rigidbody2D>(this)] {
        if (!self || !self->body_) return;
        self->body_->SetType(toBox2D(self->type_));
        self->applyMass();  // SetType reset it
        self->attachFreezeJoint();
    });
}

void Rigidbody2D::setConstraints(int bits) {
    bits &= kFreezeAll;
    int changed = bits ^ constraints_;
    constraints_ = bits;
    if (!body_ || changed == 0) return;
    physics_->whenUnlocked([self = Ref<Rigidbody2D>(this), changed] {
        if (!self || !self->body_) return;
        if (changed & kFreezeRotation) {
            self->body_->SetFixedRotation(self->freezeRotation());
            self->applyMass();  // SetFixedRotation reset it
        }
        if (changed & (kFreezePositionX | kFreezePositionY)) self->attachFreezeJoint();
    });
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    pendingVelocity_ = v;
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : pendingAngularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    pendingAngularVelocity_ = degreesPerSecond;
    // Box2D keeps integrating an angular velocity set on a fixed-rotation body.
    if (freezeRotation()) return;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::addForce(Vec2 force) {
    if (body_) body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::addForceImpulse(Vec2 impulse) {
    if (body_) body_->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
}

void Rigidbody2D::addTorque(float torque) {
    if (body_) body_->ApplyTorque(torque, true);
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return transform().position().xy();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : transform().rotation(); }

void Rigidbody2D::movePosition(Vec2 p) {
    Vec3 cur = transform().position();
    transform().setPosition({p.x, p.y, cur.z});
    syncFromTransform();
}

void Rigidbody2D::moveRotation(float degrees) {
    transform().setRotation(degrees);
    syncFromTransform();
}

bool Rigidbody2D::isAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::sleep() {
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::markPoseSeen() { seenRevision_ = transform().revision(); }

void Rigidbody2D::syncFromTransform() {
    if (body_ && worldAlive() && !physics_->locked()) pushMovedPose();
}

void Rigidbody2D::pushMovedPose() {
    if (transform().revision() == seenRevision_) return;  // nothing moved it since we looked
    Vec3 p = transform().position();
    float r = transform().rotation();
    markPoseSeen();
    if (p.x == lastPosition_.x && p.y == lastPosition_.y && r == lastRotation_) return;
    body_->SetTransform(b2Vec2(p.x, p.y), r * kDegToRad);
    body_->SetAwake(true);
    if (freezeJoint_) attachFreezeJoint();  // hold the body where the script put it
    asleepWritten_ = false;
    lastPosition_ = p.xy();
    lastRotation_ = r;
}

void Rigidbody2D::beginStep() {
    if (!body_) return;
    pushMovedPose();
    if ((constraints_ & (kFreezePositionX | kFreezePositionY)) == 0) return;
    b2Vec2 p = body_->GetPosition();
    frozenPosition_ = {p.x, p.y};
    zeroFrozenVelocity();
}

void Rigidbody2D::zeroFrozenVelocity() {
    b2Vec2 v = body_->GetLinearVelocity();
    b2Vec2 held = v;
    if (constraints_ & kFreezePositionX) held.x = 0;
    if (constraints_ & kFreezePositionY) held.y = 0;
    if (held.x == v.x && held.y == v.y) return;
    // Setting a non-zero velocity restarts Box2D's sleep clock. Below the sleep tolerance that
    // would keep a settled body awake for ever over the residue the joint leaves, so a slow
    // body keeps that residue (the position is still put back).
    bool restartsClock = held.x != 0 || held.y != 0;
    if (restartsClock && v.LengthSquared() < b2_linearSleepTolerance * b2_linearSleepTolerance) return;
    body_->SetLinearVelocity(held);
}

void Rigidbody2D::endStep() {
    if (!body_) return;
    if (constraints_ & (kFreezePositionX | kFreezePositionY)) {
        b2Vec2 p = body_->GetPosition();
        b2Vec2 held = p;
        if (constraints_ & kFreezePositionX) held.x = frozenPosition_.x;
        if (constraints_ & kFreezePositionY) held.y = frozenPosition_.y;
        if (held.x != p.x || held.y != p.y) body_->SetTransform(held, body_->GetAngle());
        zeroFrozenVelocity();
    }
    // A kinematic body at rest goes where its object goes (a parent may carry it); the next
    // step picks the new pose up.
    if (body_->GetType() == b2_kinematicBody && body_->GetLinearVelocity() == b2Vec2_zero &&
        body_->GetAngularVelocity() == 0)
        return;
    // A body that has gone to sleep does not move; its pose was written in the step it slept.
    if (!body_->IsAwake()) {
        if (asleepWritten_) return;
        asleepWritten_ = true;
    } else {
        asleepWritten_ = false;
    }
    writeTransform();
}

void Rigidbody2D::writeTransform() {
    b2Vec2 p = body_->GetPosition();
    float deg = body_->GetAngle() * kRadToDeg;
    Transform& t = transform();
    // Unmoved since we last wrote or read it, the object still stands at lastPosition_.
    if (t.revision() == seenRevision_ && p.x == lastPosition_.x && p.y == lastPosition_.y && deg == lastRotation_)
        return;
    t.setPose({p.x, p.y, t.position().z}, deg);
    if (t.parent()) {
        // Through a parent the pose may come back an ulp off; remember what the object says.
        lastPosition_ = t.position().xy();
        lastRotation_ = t.rotation();
    } else {
        lastPosition_ = {p.x, p.y};
        lastRotation_ = deg;
    }
    markPoseSeen();
}

}  // namespace engine
