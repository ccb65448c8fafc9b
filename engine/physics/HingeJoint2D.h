#pragma once
// Pins a point of this object's body to a point of another body (or of the world) over a
// Box2D revolute joint; needs a Rigidbody2D on the same object.
//
// `anchor` is a point of the object in its own space (scaled and rotated with it, like any
// point of the object). The connected anchor is worked out when the joint is made so that the
// joint holds the bodies where they are then: it is the same world point seen from the
// connected body (in its object's own space) or, without one, a world point.
//
// Disabling the component removes the Box2D joint (the bodies come apart); enabling makes it
// again from the current poses. A joint asked for while the world is stepping, or before
// either body exists, is made before the next step.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vec.h"

class b2RevoluteJoint;

namespace engine {

class Physics2D;
class Rigidbody2D;

class HingeJoint2D : public Component {
public:
    HingeJoint2D() = default;
    ~HingeJoint2D() override;

    Rigidbody2D* connectedBody() const { return connected_.get(); }
    void setConnectedBody(Rigidbody2D* body);
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 localPoint);
    // Where the joint holds the connected side (see above); valid once the joint was made.
    Vec2 connectedAnchor() const { return connectedAnchor_; }

    bool collideConnected() const { return collideConnected_; }
    void setCollideConnected(bool on);

    // World points of the two ends: equal while the joint holds.
    Vec2 worldAnchor() const;
    Vec2 connectedWorldAnchor() const;
    // Force the joint applied in the last step, newtons.
    Vec2 reactionForce() const;

    bool hasJoint() const { return joint_ != nullptr; }
    b2RevoluteJoint* joint() const { return joint_; }

    // Engine internals.
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroyRequested() override;
    void onDestroy() override;
    void ensureJoint();  // makes the joint if it should exist and can
    void jointGone();    // Box2D removed the joint with one of its bodies

private:
    void destroyJoint();
    void recreate();
    bool worldAlive() const { return physics_ && !life_.expired(); }

    Physics2D* physics_ = nullptr;
    std::weak_ptr<int> life_;
    b2RevoluteJoint* joint_ = nullptr;
    Ref<Rigidbody2D> connected_;
    bool hadConnected_ = false;  // a connected body was set, so losing it must not pin to the world
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool collideConnected_ = false;
    bool registered_ = false;
};

}  // namespace engine
