#pragma once
// Puts its object under physics: a Box2D body made in awake at the object's world pose.
// Colliders on this object and on descendants without a nearer Rigidbody2D become fixtures of
// this body, including colliders that woke before it.
//
// Mass is set directly (density plays no part): the shapes only give the centre of mass and
// the distribution for the rotational inertia, which is scaled to the set mass.
//
// Constraints, bit mask:
//   4 (freeze rotation) is Box2D's fixed rotation.
//   1 (freeze x) and 2 (freeze y) tie the body to the world with a joint inside the solver (a
//   wheel joint sliding along the free axis, or a pin when both are frozen), so what rests on
//   a frozen body or hangs from it is held as by the ground and comes to rest. Around the
//   joint, the velocity along a frozen axis is zeroed before and after each step (unless the
//   body is slow enough to be falling asleep) and the position along it put back to where it
//   was before the step, so the body never drifts.
//   7 pins the body completely. Moving the object by script still moves it (the joint
//   follows).
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"

class b2Body;
class b2Joint;

namespace engine {

class Physics2D;
class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
public:
    static constexpr int kFreezePositionX = 1;
    static constexpr int kFreezePositionY = 2;
    static constexpr int kFreezeRotation = 4;
    static constexpr int kFreezeAll = 7;

    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    float mass() const { return mass_; }
    void setMass(float kg);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);

    RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void setKinematic(bool kinematic) {
        setBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    int constraints() const { return constraints_; }
    void setConstraints(int bits);
    bool freezeRotation() const { return (constraints_ & kFreezeRotation) != 0; }
    void setFreezeRotation(bool on) {
        setConstraints(on ? constraints_ | kFreezeRotation : constraints_ & ~kFreezeRotation);
    }

    // Metres per second / degrees per second. Before awake they are kept and applied then.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    float speed() const { return velocity().length(); }
    float sqrSpeed() const { return velocity().sqrLength(); }

    // A force acting during the next physics step only (Box2D clears forces after each step).
    void addForce(Vec2 force);
    void addForceImpulse(Vec2 impulse);
    void addTorque(float torque);

    // Pose of the body (the object's pose after the last step, or where a script put it).
    Vec2 position() const;
    float rotation() const;  // degrees
    // Moves the body and its object at once.
    void movePosition(Vec2 p);
    void moveRotation(float degrees);

    bool isAwake() const;
    void wakeUp();
    void sleep();

    b2Body* body() const { return body_; }
    Physics2D* physics() const;

    // Engine internals.
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroyRequested() override;
    void onDestroy() override;
    // Re-applies the mass after Box2D reset it (fixture added or removed, type changed).
    void applyMass();
    void syncFromTransform();  // a move of the transform reaches the body
    void beginStep();          // before a step (world unlocked): syncFromTransform, constraint clamps
    void endStep();            // after the step: constraint restore and pose write-back

private:
    void createBody();
    void destroyBody();
    void writeTransform();
    void markPoseSeen();
    // The joint that holds the frozen position axes; world unlocked.
    void attachFreezeJoint();
    void detachFreezeJoint();
    void zeroFrozenVelocity();
    void pushMovedPose();  // syncFromTransform for a live, unlocked world
    bool worldAlive() const { return physics_ && !life_.expired(); }

    Physics2D* physics_ = nullptr;
    std::weak_ptr<int> life_;
    b2Body* body_ = nullptr;
    b2Joint* freezeJoint_ = nullptr;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    int constraints_ = 0;
    Vec2 pendingVelocity_;
    float pendingAngularVelocity_ = 0;
    // The object's world pose as the engine last wrote or read it; a difference means a script
    // moved the object.
    Vec2 lastPosition_;
    float lastRotation_ = 0;
    // The transform's revision when this body last read or wrote it (see markPoseSeen).
    std::uint64_t seenRevision_ = ~std::uint64_t{0};
    // Position along frozen axes, taken before the step.
    Vec2 frozenPosition_;
    bool asleepWritten_ = false;
};

}  // namespace engine
