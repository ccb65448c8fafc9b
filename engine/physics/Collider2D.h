#pragma once
// Base of the colliders. A collider's shapes are fixtures of the Rigidbody2D on its object or
// its nearest ancestor; with none, of a static body the collider owns and keeps at its
// object's pose (moved when a script moves the object). Shapes are made in the object's own
// space, so the object's scale and rotation apply to them (and, on a child, the offset from
// the body's object). When the object's scale changes after the shapes were made, or a child
// collider moves on its body, the shapes are reshaped in place before the next physics step
// and before every scene query (followShape), so contacts already touching carry on.
//
// Disabling the component removes the fixtures; enabling makes them again. Tag and layer are
// read when the fixtures are made; after changing the object's layer call refreshFilter().
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/physics/PhysicsMaterial.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2Transform;

namespace engine {

class Physics2D;
class Rigidbody2D;

class Collider2D : public Component {
public:
    Collider2D() = default;
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    const PhysicsMaterial& material() const { return material_; }
    void setMaterial(const PhysicsMaterial& m);

    // The body these shapes belong to, nullptr when they are on the collider's own static body.
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    // True while the collider has fixtures in the world.
    bool inSimulation() const { return !fixtures_.empty(); }
    // World-space axis-aligned bounds of the shapes (zero size at the object when not in the world).
    Rect bounds() const;
    Vec2 boundsCenter() const;
    Vec2 boundsSize() const;
    // True when the world point lies inside one of the shapes.
    bool overlapPoint(Vec2 p) const;

    // Layer the fixtures were filtered with.
    int filterLayer() const { return layer_; }
    void refreshFilter();
    // Makes the fixtures again (after changing the hierarchy).
    void rebuild();
    // Brings the shapes up to the object's current scale and its pose on the body, when either
    // changed since they were made; cheap when the transform has not changed at all.
    void followShape();

    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    std::uint64_t creationOrder() const { return order_; }

    // Engine internals.
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroyRequested() override;
    void onDestroy() override;
    // Drops the fixtures (and the own static body) without making new ones.
    void releaseFixtures();
    // Called when Box2D destroyed one of our fixtures along with its body.
    void fixtureGone(b2Fixture* f);
    // Keeps the own static body at the object's pose.
    void syncStaticBody();
    bool ownsBody() const { return ownBody_ != nullptr; }

protected:
    // Appends the shapes in the object's own space (before scale and rotation, offset not yet
    // applied); `toBody` maps such a point to the body's frame.
    struct ShapeSink {
        virtual ~ShapeSink() = default;
        virtual void polygon(const Vec2* localPoints, int count) = 0;
        virtual void circle(Vec2 localCenter, float localRadius) = 0;
    };
    virtual void buildShapes(ShapeSink& sink) const = 0;
    // Derived setters call this so the new size takes effect.
    void shapeChanged() {
        if (inSimulation()) rebuild();
    }

private:
    // The object's own space mapped into the frame of the body the shapes sit on: what the
    // shapes' corners depend on besides the collider's own sizes.
    struct ShapeFrame {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        bool near(const ShapeFrame& o) const;
    };
    ShapeFrame currentFrame() const;
    // The shapes as Box2D pieces in the frame `bodyXf` (one per fixture, in fixture order).
    struct Piece {
        bool circle = false;
        std::vector<Vec2> corners;  // of a polygon, at most Box2D's eight
        float cx = 0, cy = 0, radius = 0;
    };
    std::vector<Piece> pieces(const b2Transform& bodyXf) const;
    // The transform of the frame the shapes were made in (the body's object, or this one).
    const Transform& frameTransform() const;
    void createFixtures();
    bool canSimulate() const;
    // Every change of the static body this collider makes for itself goes through here, so
    // the world's list of such colliders stays current.
    void setOwnBody(b2Body* body);
    bool worldAlive() const { return physics_ && !life_.expired(); }

    Physics2D* physics_ = nullptr;
    std::weak_ptr<int> life_;
    bool isTrigger_ = false;
    Vec2 offset_;
    PhysicsMaterial material_;
    Rigidbody2D* attached_ = nullptr;
    b2Body* ownBody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    int layer_ = 0;
    std::uint64_t order_ = 0;
    Vec2 lastPosition_;
    float lastRotation_ = 0;
    std::uint64_t seenRevision_ = ~std::uint64_t{0};   // the transform's, at the last look
    ShapeFrame frame_;                                 // the frame the shapes were made for
    std::uint64_t shapeRevision_ = ~std::uint64_t{0};  // the transform's (shape) revision at the last check
};

}  // namespace engine
