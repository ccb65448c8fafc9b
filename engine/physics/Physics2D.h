#pragma once
// The physics world of one scene (a SceneSystem: Physics2D::of(scene) or
// scene.system<Physics2D>()), plus the layer collision matrix and the scene queries.
//
// Each physicsStep:
//   1. bodies whose object was moved by a script (its world pose differs from the pose the
//      engine last wrote) are moved to it; frozen axes are clamped (see Rigidbody2D); shapes
//      follow scale changes of their objects (Collider2D::followShape);
//   2. the world steps by Time::fixedDeltaTime() with 8 velocity and 3 position iterations;
//   3. frozen axes are restored and every body's pose is written to its object;
//   4. the begin-contacts and triggers Box2D reported during the step are dispatched.
// Box2D's callbacks only record; no game code ever runs while the world is locked, and any
// engine change asked for while it is locked is queued and applied right after the step.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Vec.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;
class b2Body;

namespace engine {

class Scene;
class Collider2D;
class Rigidbody2D;
class HingeJoint2D;

class Physics2D : public SceneSystem {
public:
    explicit Physics2D(Scene& scene);
    ~Physics2D() override;

    static Physics2D& of(Scene& scene);

    // Gravity of every world made from now on; setGravity also changes every existing world.
    static Vec2 gravity() { return defaultGravity_; }
    static void setGravity(Vec2 g);

    // Layer collision matrix, symmetric, all pairs collide by default. Changes apply to
    // existing colliders at once.
    static void setLayerCollision(int layerA, int layerB, bool collide);
    static bool layerCollision(int layerA, int layerB);
    static void resetLayerCollisions();
    // Box2D filter bits of a layer: category 1 << layer for layers 0..15; layers 16..31 have
    // no bit of their own and are checked against the matrix by the world's contact filter.
    static std::uint16_t categoryBits(int layer);
    static std::uint16_t maskBits(int layer);

    // Queries over the active scene's world. Trigger colliders are included. Shapes whose
    // object was scaled since the last step are brought up to date first.
    // Colliders whose shape overlaps the circle, each once, in the order they were created.
    static std::vector<Collider2D*> overlapCircleAll(Vec2 center, float radius, int layerMask = ~0);
    // Closest hit along `direction` (any length but zero) within `distance`.
    static std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float distance, int layerMask = ~0);

    // Every collider along the ray within `distance`, once each at its nearest point, nearest
    // first (colliders the ray starts inside at distance 0); for rules that look past some
    // kinds of objects.
    static std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask = ~0);

    // The same queries on this world.
    std::vector<Collider2D*> queryCircle(Vec2 center, float radius, int layerMask = ~0) const;
    std::optional<RaycastHit2D> queryRay(Vec2 origin, Vec2 direction, float distance, int layerMask = ~0) const;
    std::vector<RaycastHit2D> queryRayAll(Vec2 origin, Vec2 direction, float distance, int layerMask = ~0) const;

    void physicsStep(Scene& scene) override;

    Scene& scene() const { return *scene_; }
    // The Box2D world, for tools and benchmarks; game code goes through the components.
    b2World& world() { return *world_; }
    bool locked() const;
    // Runs f now, or right after the current step when the world is locked.
    void whenUnlocked(std::function<void()> f);
    // A static body at the world origin that joints without a connected body hang from.
    b2Body* groundBody();
    // Number of physics steps this world has taken.
    std::uint64_t stepCount() const { return steps_; }
    // Seconds spent inside Box2D's own Step since the world was made (measurements compare the
    // whole frame against it).
    double worldStepSeconds() const { return worldStepSeconds_; }

    // Engine internals used by the physics components.
    void addBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);
    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    void bodyOwnersChanged() { bodyOwnersStale_ = true; }
    void addHinge(HingeJoint2D& h);
    void removeHinge(HingeJoint2D& h);
    std::uint64_t nextColliderOrder() { return ++colliderOrder_; }
    // Held weakly by components so they never touch a world that is gone.
    std::weak_ptr<int> lifeToken() const { return life_; }

private:
    struct Listener;
    struct Event {
        Ref<Collider2D> a, b;
        bool trigger = false;
        Vec2 velocityA, velocityB;
        Vec2 normal;  // from a to b
        std::vector<Vec2> points;
    };
    void recordBegin(Collider2D* a, Collider2D* b, bool trigger, Vec2 va, Vec2 vb, Vec2 normal, const Vec2* points,
                     int count);
    void dispatch(Event& e);
    void refreshAllFilters();
    void followShapes() const;

    static Vec2 defaultGravity_;
    static std::vector<Physics2D*>& instances();

    Scene* scene_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    // The colliders with a static body of their own (no rigidbody), in collider order: the
    // ones each step checks for moves. Rebuilt when colliders or their bodies come and go.
    std::vector<Collider2D*> bodyOwners_;
    bool bodyOwnersStale_ = true;
    std::vector<HingeJoint2D*> hinges_;
    struct PairHash {
        std::size_t operator()(const std::pair<Collider2D*, Collider2D*>& p) const {
            return std::hash<const void*>()(p.first) * 31u ^ std::hash<const void*>()(p.second);
        }
    };
    // Touching fixture pairs per collider pair.
    std::unordered_map<std::pair<Collider2D*, Collider2D*>, int, PairHash> touching_;
    std::vector<Event> events_;
    std::vector<Event> dispatching_;
    std::vector<std::function<void()>> deferred_;
    b2Body* ground_ = nullptr;
    std::uint64_t colliderOrder_ = 0;
    std::uint64_t steps_ = 0;
    double worldStepSeconds_ = 0;
};

}  // namespace engine
