/*
 * Wraps a scene's Box2D world: steps it, turns begin contacts into component callbacks, and
 * answers ray and circle queries. During the step the listener counts touching fixtures and
 * records events instead of calling components; once the world is unlocked, physicsStep runs the
 * deferred work and then dispatches those events, so handlers may change the world. Gravity and
 * the layer matrix are shared by all worlds, which are reached through instances() when either
 * changes. Queries bring the shapes up to date first, collect candidates through Box2D callbacks
 * and settle ties by collider creation order.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Vec2 Physics2D::defaultGravity_{0.0f, -9.81f};

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Row per layer, bit per layer: bit b of row a set = layers a and b collide.
std::array<std::uint32_t, LayerMask::kLayerCount>& matrix() {
    // Built on first use with all bits set, so every pair of layers collides until
    // setLayerCollision clears it.
    static std::array<std::uint32_t, LayerMask::kLayerCount> m = [] {
        std::array<std::uint32_t, LayerMask::kLayerCount> a{};
        a.fill(0xFFFFFFFFu);
        return a;
    }();
    return m;
}

bool validLayer(int l) { return l >= 0 && l < LayerMask::kLayerCount; }

Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

Vec2 toVec(const b2Vec2& v) { return {v.x, v.y}; }
}  // namespace

// Box2D's callbacks into the engine. They run while the world may be locked, so contact callbacks
// must not create or destroy bodies, fixtures or joints; they only update touching_ and the event
// queue.
struct Physics2D::Listener : b2ContactListener, b2ContactFilter, b2DestructionListener {
    Physics2D& owner;
    explicit Listener(Physics2D& p) : owner(p) {}

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D* a = colliderOf(fa);
        Collider2D* b = colliderOf(fb);
        if (!a || !b || a == b) return;
        // A collider made of several fixtures (a split polygon) touches another collider once,
        // however many of its fixtures touch it.
        if (++owner.touching_[key(a, b)] > 1) return;
        // Velocities are copied now because the solver will have changed them by the time the
        // event is dispatched.
        Vec2 va = toVec(fa->GetBody()->GetLinearVelocity());
        Vec2 vb = toVec(fb->GetBody()->GetLinearVelocity());
        bool trigger = fa->IsSensor() || fb->IsSensor();
        if (trigger) {
            owner.recordBegin(a, b, true, va, vb, {}, nullptr, 0);
            return;
        }
        // The world manifold's normal points from fixture A to fixture B, the same order in which
        // a and b are passed on; dispatch relies on this when it flips the normal for b.
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        int n = contact->GetManifold()->pointCount;
        std::array<Vec2, b2_maxManifoldPoints> pts{};
        for (int i = 0; i < n; ++i) pts[static_cast<std::size_t>(i)] = toVec(wm.points[i]);
        owner.recordBegin(a, b, false, va, vb, toVec(wm.normal), pts.data(), n);
    }

    void EndContact(b2Contact* contact) override {
        Collider2D* a = colliderOf(contact->GetFixtureA());
        Collider2D* b = colliderOf(contact->GetFixtureB());
        if (!a || !b || a == b) return;
        // Undoes one count from BeginContact. If two fixtures of a collider touch the same floor,
        // the count goes 1, 2, then 1, 0; the entry is erased only at 0, and the next touch is
        // reported as new. Looking up with find avoids creating an entry for a pair that was never
        // counted.
        auto it = owner.touching_.find(key(a, b));
        if (it != owner.touching_.end() && --it->second <= 0) owner.touching_.erase(it);
    }

    // Orders the pair so that (a, b) and (b, a) share one count, whichever way round Box2D hands
    // over the fixtures. std::less is used because plain < on unrelated pointers has no guaranteed
    // order.
    static std::pair<Collider2D*, Collider2D*> key(Collider2D* a, Collider2D* b) {
        return std::less<Collider2D*>()(a, b) ? std::pair{a, b} : std::pair{b, a};
    }

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = colliderOf(fa);
        Collider2D* b = colliderOf(fb);
        // Box2D's filter bits are 16 wide and cannot express layers 16 to 31, so a pair with such
        // a layer is looked up in the matrix directly. Other pairs use the bits stored on the
        // fixtures.
        if (a && b && (a->filterLayer() >= 16 || b->filterLayer() >= 16))
            return layerCollision(a->filterLayer(), b->filterLayer());
        return b2ContactFilter::ShouldCollide(fa, fb);
    }

    // Box2D calls this for joints it removes along with a body, not for an explicit DestroyJoint.
    // A zero pointer marks a joint its hinge has already let go of.
    void SayGoodbye(b2Joint* joint) override {
        if (auto* h = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) h->jointGone();
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (Collider2D* c = colliderOf(fixture)) c->fixtureGone(fixture);
    }
};

std::vector<Physics2D*>& Physics2D::instances() {
    static std::vector<Physics2D*> v;
    return v;
}

Physics2D::Physics2D(Scene& scene)
    : scene_(&scene),
      world_(std::make_unique<b2World>(b2Vec2(defaultGravity_.x, defaultGravity_.y))),
      listener_(std::make_unique<Listener>(*this)) {
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(listener_.get());
    world_->SetDestructionListener(listener_.get());
    instances().push_back(this);
}

Physics2D::~Physics2D() {
    // Leaves the list first, so that the static setters no longer reach this world while it is
    // torn down.
    auto& v = instances();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // Components that outlive the world see the token expire and leave Box2D alone.
    life_.reset();
    world_->SetDestructionListener(nullptr);
    world_->SetContactListener(nullptr);
}

Physics2D& Physics2D::of(Scene& scene) { return scene.system<Physics2D>(); }

void Physics2D::setGravity(Vec2 g) {
    // Kept as the starting gravity of worlds made later; the loop passes it to those already
    // running.
    defaultGravity_ = g;
    for (Physics2D* p : instances()) p->world_->SetGravity(b2Vec2(g.x, g.y));
}

void Physics2D::setLayerCollision(int a, int b, bool collide) {
    if (!validLayer(a) || !validLayer(b)) return;
    auto& m = matrix();
    // Both rows are written to keep the matrix symmetric: for layers 8 and 10, bit 10 of row 8 and
    // bit 8 of row 10. The range check above also keeps the shifts below 32.
    if (collide) {
        m[static_cast<std::size_t>(a)] |= 1u << b;
        m[static_cast<std::size_t>(b)] |= 1u << a;
    } else {
        m[static_cast<std::size_t>(a)] &= ~(1u << b);
        m[static_cast<std::size_t>(b)] &= ~(1u << a);
    }
    // Box2D stores filter bits on each fixture, so a matrix change has no effect on existing
    // fixtures until they are refreshed.
    for (Physics2D* p : instances()) p->refreshAllFilters();
}

bool Physics2D::layerCollision(int a, int b) {
    if (!validLayer(a) || !validLayer(b)) return false;
    return (matrix()[static_cast<std::size_t>(a)] >> b) & 1u;
}

void Physics2D::resetLayerCollisions() {
    matrix().fill(0xFFFFFFFFu);
    for (Physics2D* p : instances()) p->refreshAllFilters();
}

std::uint16_t Physics2D::categoryBits(int layer) {
    // Layer 8 gives 0x0100. Layers from 16 up have no bit and give 0, which leaves the decision to
    // Listener::ShouldCollide.
    return validLayer(layer) && layer < 16 ? static_cast<std::uint16_t>(1u << layer) : 0;
}

std::uint16_t Physics2D::maskBits(int layer) {
    if (!validLayer(layer)) return 0;
    return static_cast<std::uint16_t>(matrix()[static_cast<std::size_t>(layer)] & 0xFFFFu);
}

void Physics2D::refreshAllFilters() {
    for (Collider2D* c : colliders_) c->refreshFilter();
}

void Physics2D::followShapes() const {
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->followShape();
}

bool Physics2D::locked() const { return world_->IsLocked(); }

// Runs f at once when the world is unlocked, otherwise queues it until right after the current
// step. Callers therefore cannot count on the work being done on return, and whatever f captures
// must live until then.
void Physics2D::whenUnlocked(std::function<void()> f) {
    if (world_->IsLocked())
        deferred_.push_back(std::move(f));
    else
        f();
}

// An empty static body at the origin, made on first request, that stands for the world in joints
// without a partner. Bodies cannot be created while the world is locked, so a first request made
// then returns nullptr and the caller has to try again.
b2Body* Physics2D::groundBody() {
    if (!ground_ && !locked()) {
        b2BodyDef def;
        def.type = b2_staticBody;
        ground_ = world_->CreateBody(&def);
    }
    return ground_;
}

void Physics2D::addBody(Rigidbody2D& rb) { bodies_.push_back(&rb); }
void Physics2D::removeBody(Rigidbody2D& rb) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &rb), bodies_.end());
}
void Physics2D::addCollider(Collider2D& c) {
    colliders_.push_back(&c);
    // Makes the next step rebuild bodyOwners_, which holds raw pointers and must not keep a
    // removed collider.
    bodyOwnersStale_ = true;
}
void Physics2D::removeCollider(Collider2D& c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    bodyOwnersStale_ = true;
}
void Physics2D::addHinge(HingeJoint2D& h) { hinges_.push_back(&h); }
void Physics2D::removeHinge(HingeJoint2D& h) {
    hinges_.erase(std::remove(hinges_.begin(), hinges_.end(), &h), hinges_.end());
}

void Physics2D::recordBegin(Collider2D* a, Collider2D* b, bool trigger, Vec2 va, Vec2 vb, Vec2 normal,
                            const Vec2* points, int count) {
    Event e;
    // The event outlives the callback, so it holds references that can be tested later and its own
    // copy of the points, whose source array is on the caller's stack.
    e.a.reset(a);
    e.b.reset(b);
    e.trigger = trigger;
    e.velocityA = va;
    e.velocityB = vb;
    e.normal = normal;
    e.points.assign(points, points + count);
    events_.push_back(std::move(e));
}

void Physics2D::physicsStep(Scene&) {
    // Hinges refused earlier, for instance because the world was locked, get their joint here,
    // before anything moves.
    for (std::size_t i = 0; i < hinges_.size(); ++i) hinges_[i]->ensureJoint();
    for (Rigidbody2D* rb : bodies_) rb->beginStep();
    // Only colliders with a static body of their own need syncing each step, so they are kept in a
    // separate list that is rebuilt when marked stale rather than filtered every time.
    if (bodyOwnersStale_) {
        bodyOwnersStale_ = false;
        bodyOwners_.clear();
        for (Collider2D* c : colliders_)
            if (c->ownsBody()) bodyOwners_.push_back(c);
    }
    for (Collider2D* c : bodyOwners_) c->syncStaticBody();
    followShapes();

    auto stepStart = std::chrono::steady_clock::now();
    world_->Step(Time::fixedDeltaTime(), kVelocityIterations, kPositionIterations);
    // Accumulates the time spent in Step alone, without syncing, deferred work or handlers.
    worldStepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStart).count();
    ++steps_;

    // The queue is moved out before it runs, so the loop does not walk a vector that a callback
    // could append to. It runs in the order queued, and before endStep and the event handlers.
    auto deferred = std::move(deferred_);
    deferred_.clear();
    for (auto& f : deferred) f();

    for (Rigidbody2D* rb : bodies_) rb->endStep();

    // Handlers may record nothing (the world is unlocked) but may destroy, disable and
    // create colliders; every event checks its colliders again before it is delivered.
    dispatching_.swap(events_);
    events_.clear();
    for (Event& e : dispatching_) dispatch(e);
    dispatching_.clear();
}

namespace {
// Every enabled component of the collider's object, then of the object holding its body when
// that is an ancestor.
template <class F>
void forEachReceiver(Collider2D& c, F&& f) {
    auto deliver = [&f](GameObject& o) {
        if (!o.alive() || !o.activeInHierarchy()) return;
        const auto& comps = o.components();
        // Indexed, with the size read again each time, because a handler may add components and
        // make the vector reallocate.
        for (std::size_t j = 0; j < comps.size(); ++j) {
            Component* comp = comps[j].get();
            if (comp->isActiveAndEnabled()) f(*comp);
        }
    };
    GameObject& own = c.gameObject();
    deliver(own);
    if (Rigidbody2D* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &own) deliver(rb->gameObject());
}
}  // namespace

void Physics2D::dispatch(Event& e) {
    Collider2D* a = e.a.get();
    Collider2D* b = e.b.get();
    // Both colliders were in the world when the event was recorded, but deferred work or an
    // earlier handler may since have destroyed or disabled one; the event is then dropped for both
    // sides.
    if (!a || !b || !a->inSimulation() || !b->inSimulation()) return;
    if (e.trigger) {
        Ref<Collider2D> ra(a), rb(b);
        forEachReceiver(*a, [&](Component& comp) {
            // Looked up again for each component, since the previous handler may have destroyed
            // the other collider.
            if (Collider2D* other = rb.get()) comp.onTriggerEnter(*other);
        });
        if (!ra || !rb) return;
        forEachReceiver(*b, [&](Component& comp) {
            if (Collider2D* other = ra.get()) comp.onTriggerEnter(*other);
        });
        return;
    }
    // Both views are built before either side runs, so a handler that disables or destroys
    // something cannot change what the other side is told about this contact.
    Collision2D forA;
    forA.collider = b;
    forA.otherCollider = a;
    forA.rigidbody = b->attachedRigidbody();
    forA.otherRigidbody = a->attachedRigidbody();
    forA.gameObject = &b->gameObject();
    // Other minus own, so the two sides get opposite vectors: with a at (3, 0) and b at (-1, 0), a
    // sees (-4, 0) and b sees (4, 0).
    forA.relativeVelocity = e.velocityB - e.velocityA;
    forA.normal = e.normal;
    forA.contacts = e.points;
    Collision2D forB;
    forB.collider = a;
    forB.otherCollider = b;
    forB.rigidbody = a->attachedRigidbody();
    forB.otherRigidbody = b->attachedRigidbody();
    forB.gameObject = &a->gameObject();
    forB.relativeVelocity = e.velocityA - e.velocityB;
    forB.normal = -e.normal;
    // Moved rather than copied as this is the last use of the points; forA already has its own
    // copy.
    forB.contacts = std::move(e.points);
    forEachReceiver(*a, [&](Component& comp) { comp.onCollisionEnter(forA); });
    // If the first side's handlers destroyed either collider, the second side is not told, as its
    // Collision2D would point to a dead object.
    if (!e.a || !e.b) return;
    forEachReceiver(*b, [&](Component& comp) { comp.onCollisionEnter(forB); });
}

namespace {
struct RayCallback : b2RayCastCallback {
    int mask;
    std::optional<RaycastHit2D> hit;
    // Fractions run from 0 to 1, so 2 lets the first accepted hit win.
    float bestFraction = 2.0f;
    explicit RayCallback(int m) : mask(m) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = colliderOf(f);
        if (!c || !LayerMask::contains(mask, c->filterLayer())) return -1.0f;  // ignore, go on
        // Equal fractions (two fixtures meeting at one point) keep the first collider made,
        // so the answer does not depend on the broad-phase tree.
        if (fraction < bestFraction ||
            (fraction == bestFraction && hit && c->creationOrder() < hit->collider->creationOrder())) {
            bestFraction = fraction;
            hit = RaycastHit2D{c, toVec(point), fraction, toVec(normal)};
        }
        return fraction;  // clip the ray: only closer hits from here on
    }
};
}  // namespace

std::optional<RaycastHit2D> Physics2D::queryRay(Vec2 origin, Vec2 direction, float distance, int layerMask) const {
    Vec2 dir = direction.normalized();
    // Written as !(distance > 0) so that NaN is rejected along with zero and negative lengths.
    if (dir == Vec2{} || !(distance > 0) || !std::isfinite(distance)) return std::nullopt;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return std::nullopt;
    followShapes();
    // A ray that starts inside a collider hits it at once (distance 0), as the game's rules
    // expect of probes placed inside a shape; Box2D's ray cast alone would pass through it.
    struct InsideQuery : b2QueryCallback {
        b2Vec2 p;
        int mask;
        Collider2D* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = colliderOf(f);
            if (!c || !LayerMask::contains(mask, c->filterLayer()) || !f->TestPoint(p)) return true;
            // Box2D reports fixtures in no fixed order, so all of them are visited and the
            // earliest made collider wins.
            if (!found || c->creationOrder() < found->creationOrder()) found = c;
            return true;
        }
    } inside;
    inside.p = b2Vec2(origin.x, origin.y);
    inside.mask = layerMask;
    b2AABB box;
    // A tiny box around the origin only selects candidates; TestPoint in the callback makes the
    // exact decision.
    box.lowerBound = inside.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = inside.p + b2Vec2(1e-4f, 1e-4f);
    world_->QueryAABB(&inside, box);
    // There is no surface point to report here, so the normal is set to face back along the ray.
    if (inside.found) return RaycastHit2D{inside.found, origin, 0.0f, -dir};

    Vec2 end = origin + dir * distance;
    // For example, floats near 16777216 are 2 apart, so a ray of length 0.5 along x ends where it
    // starts.
    const b2Vec2 p1(origin.x, origin.y), p2(end.x, end.y);
    // Far from the origin a short ray rounds to no length at all; it can meet nothing (and
    // Box2D asserts on it).
    if (!((p2 - p1).LengthSquared() > 0.0f) || !p2.IsValid()) return std::nullopt;
    RayCallback cb(layerMask);
    world_->RayCast(&cb, p1, p2);
    // The callback left the fraction in distance; it becomes a length here, so 0.25 of an 8 unit
    // ray gives 2.
    if (cb.hit) cb.hit->distance = cb.bestFraction * distance;
    return cb.hit;
}

namespace {
// Keeps each collider once, at its nearest point along the ray.
void keepNearest(std::vector<RaycastHit2D>& out, Collider2D* c, Vec2 point, float at, Vec2 normal) {
    for (RaycastHit2D& h : out) {
        if (h.collider != c) continue;
        // A collider recorded at distance 0 by the inside test stays as it is, because no later
        // hit can be nearer.
        if (at < h.distance) h = RaycastHit2D{c, point, at, normal};
        return;
    }
    out.push_back(RaycastHit2D{c, point, at, normal});
}
}  // namespace

std::vector<RaycastHit2D> Physics2D::queryRayAll(Vec2 origin, Vec2 direction, float distance, int layerMask) const {
    std::vector<RaycastHit2D> out;
    Vec2 dir = direction.normalized();
    if (dir == Vec2{} || !(distance > 0) || !std::isfinite(distance)) return out;
    followShapes();
    struct InsideQuery : b2QueryCallback {
        b2Vec2 p;
        int mask;
        Vec2 normal;
        std::vector<RaycastHit2D>* out;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = colliderOf(f);
            if (c && LayerMask::contains(mask, c->filterLayer()) && f->TestPoint(p))
                keepNearest(*out, c, Vec2{p.x, p.y}, 0.0f, normal);
            return true;
        }
    } inside;
    inside.p = b2Vec2(origin.x, origin.y);
    inside.mask = layerMask;
    inside.normal = -dir;
    inside.out = &out;
    b2AABB box;
    box.lowerBound = inside.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = inside.p + b2Vec2(1e-4f, 1e-4f);
    world_->QueryAABB(&inside, box);

    struct AllCallback : b2RayCastCallback {
        int mask;
        float distance;
        std::vector<RaycastHit2D>* out;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            Collider2D* c = colliderOf(f);
            if (c && LayerMask::contains(mask, c->filterLayer()))
                keepNearest(*out, c, toVec(point), fraction * distance, toVec(normal));
            // Returning the fraction, as RayCallback does, would clip the ray and lose colliders
            // farther away.
            return 1.0f;  // go on to the end of the ray
        }
    } cb;
    cb.mask = layerMask;
    cb.distance = distance;
    cb.out = &out;
    Vec2 end = origin + dir * distance;
    world_->RayCast(&cb, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    // Equal distances keep the first collider made, so the order does not depend on Box2D's tree.
    std::sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->creationOrder() < b.collider->creationOrder();
    });
    return out;
}

std::vector<Collider2D*> Physics2D::queryCircle(Vec2 center, float radius, int layerMask) const {
    std::vector<Collider2D*> out;
    if (!(radius > 0)) return out;
    followShapes();
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform circleXf;
    circleXf.Set(b2Vec2(center.x, center.y), 0.0f);

    struct Query : b2QueryCallback {
        const b2CircleShape* circle;
        const b2Transform* xf;
        int mask;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = colliderOf(f);
            if (!c || !LayerMask::contains(mask, c->filterLayer())) return true;
            // A collider already found through another of its fixtures needs no further overlap
            // test and must not be listed twice.
            if (std::find(out->begin(), out->end(), c) != out->end()) return true;
            const b2Shape* shape = f->GetShape();
            const b2Transform& bxf = f->GetBody()->GetTransform();
            for (int child = 0; child < shape->GetChildCount(); ++child) {
                // The box query only compares bounds, so a shape near a corner of the circle's box
                // may not touch the circle; this test uses the real shapes.
                if (b2TestOverlap(circle, 0, shape, child, *xf, bxf)) {
                    out->push_back(c);
                    break;
                }
            }
            return true;
        }
    } q;
    q.circle = &circle;
    q.xf = &circleXf;
    q.mask = layerMask;
    q.out = &out;
    b2AABB box;
    box.lowerBound = b2Vec2(center.x - radius, center.y - radius);
    box.upperBound = b2Vec2(center.x + radius, center.y + radius);
    world_->QueryAABB(&q, box);
    // Discovery order depends on the broad-phase tree; sorting gives callers the same order every
    // time.
    std::sort(out.begin(), out.end(),
              [](Collider2D* x, Collider2D* y) { return x->creationOrder() < y->creationOrder(); });
    return out;
}

// The static forms ask the active scene's world; to search another scene, call the query methods
// on its own Physics2D.
std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2 center, float radius, int layerMask) {
    return of(SceneManager::active()).queryCircle(center, radius, layerMask);
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    return of(SceneManager::active()).queryRayAll(origin, direction, distance, layerMask);
}

std::optional<RaycastHit2D> Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    return of(SceneManager::active()).queryRay(origin, direction, distance, layerMask);
}

}  // namespace engine
