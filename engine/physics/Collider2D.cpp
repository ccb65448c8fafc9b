#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
Rigidbody2D* nearestBody(const Transform& from) {
    for (const Transform* t = &from; t; t = t->parent())
        for (Rigidbody2D* r : t->gameObject().getComponents<Rigidbody2D>())
            if (!r->destroyRequested()) return r;
    return nullptr;
}

// Twice the signed area; Box2D needs a hull of real size or it substitutes a unit box.
float doubleArea(const b2Vec2* p, int n) {
    float a = 0;
    for (int i = 0; i < n; ++i) a += b2Cross(p[i], p[(i + 1) % n]);
    return a;
}

struct FixtureSink {
    const Affine& toWorld;
    b2Transform bodyXf;
    float radiusScale;
    Vec2 offset;

    b2Vec2 map(Vec2 local) const {
        Vec3 w = toWorld.apply(Vec3{local.x + offset.x, local.y + offset.y, 0});
        return b2MulT(bodyXf, b2Vec2(w.x, w.y));
    }
};
}  // namespace

Collider2D::~Collider2D() {
    releaseFixtures();
    if (worldAlive()) physics_->removeCollider(*this);
}

void Collider2D::awake() {
    physics_ = &Physics2D::of(gameObject().scene());
    life_ = physics_->lifeToken();
    order_ = physics_->nextColliderOrder();
    physics_->addCollider(*this);
}

void Collider2D::onEnable() { createFixtures(); }
void Collider2D::onDisable() { releaseFixtures(); }
void Collider2D::onDestroyRequested() { releaseFixtures(); }

void Collider2D::onDestroy() {
    releaseFixtures();
    if (worldAlive()) physics_->removeCollider(*this);
    physics_ = nullptr;
}

bool Collider2D::canSimulate() const {
    return worldAlive() && !destroyRequested() && !gameObject().destroyRequested() && isActiveAndEnabled();
}

void Collider2D::createFixtures() {
    if (!canSimulate() || inSimulation()) return;
    if (physics_->locked()) {
        physics_->whenUnlocked([self = Ref<Collider2D>(this)] {
            if (self) self->createFixtures();
        });
        return;
    }
    Rigidbody2D* rb = nearestBody(transform());
    // A body that has not woken yet takes its colliders over when it does.
    if (rb && !rb->body()) return;
    b2Body* body = nullptr;
    if (rb) {
        rb->syncFromTransform();  // map the shapes into the body's current frame
        body = rb->body();
    } else {
        Vec3 p = transform().position();
        lastPosition_ = p.xy();
        lastRotation_ = transform().rotation();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x, p.y);
        def.angle = lastRotation_ * kDegToRad;
        setOwnBody(physics_->world().CreateBody(&def));
        body = ownBody_;
    }
    attached_ = rb;
    layer_ = gameObject().layer;

    Affine toWorld = transform().localToWorld();
    Vec3 s = transform().lossyScale();
    FixtureSink map{toWorld, body->GetTransform(), std::max(std::fabs(s.x), std::fabs(s.y)), offset_};

    b2FixtureDef def;
    def.friction = material_.friction;
    def.restitution = material_.bounciness;
    def.density = 1.0f;  // only the shape of the mass; Rigidbody2D sets the mass itself
    def.isSensor = isTrigger_;
    def.filter.categoryBits = Physics2D::categoryBits(layer_);
    def.filter.maskBits = Physics2D::maskBits(layer_);
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);

    struct Sink : ShapeSink {
        const FixtureSink& map;
        b2Body* body;
        b2FixtureDef& def;
        std::vector<b2Fixture*>& out;
        Sink(const FixtureSink& m, b2Body* b, b2FixtureDef& d, std::vector<b2Fixture*>& o)
            : map(m), body(b), def(d), out(o) {}

        void piece(const b2Vec2* pts, int n) {
            if (n < 3 || std::fabs(doubleArea(pts, n)) < 1e-6f) return;
            b2PolygonShape shape;
            shape.Set(pts, n);
            def.shape = &shape;
            out.push_back(body->CreateFixture(&def));
        }
        void polygon(const Vec2* local, int count) override {
            std::vector<b2Vec2> pts(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) pts[static_cast<std::size_t>(i)] = map.map(local[i]);
            if (count <= b2_maxPolygonVertices) {
                piece(pts.data(), count);
                return;
            }
            // A convex outline with more corners than Box2D allows becomes a fan of convex
            // pieces sharing the first corner.
            b2Vec2 buf[b2_maxPolygonVertices];
            for (int start = 1; start + 1 < count; start += b2_maxPolygonVertices - 2) {
                int n = 0;
                buf[n++] = pts[0];
                for (int i = start; i < count && n < b2_maxPolygonVertices; ++i)
                    buf[n++] = pts[static_cast<std::size_t>(i)];
                piece(buf, n);
            }
        }
        void circle(Vec2 localCenter, float localRadius) override {
            b2CircleShape shape;
            shape.m_p = map.map(localCenter);
            shape.m_radius = localRadius * map.radiusScale;
            if (!(shape.m_radius > 0)) return;
            def.shape = &shape;
            out.push_back(body->CreateFixture(&def));
        }
    } sink(map, body, def, fixtures_);
    buildShapes(sink);

    if (rb) rb->applyMass();  // CreateFixture reset it
    if (fixtures_.empty() && ownBody_) {
        physics_->world().DestroyBody(ownBody_);
        setOwnBody(nullptr);
        attached_ = nullptr;
    }
}

void Collider2D::releaseFixtures() {
    if (!worldAlive()) {
        fixtures_.clear();
        ownBody_ = nullptr;
        attached_ = nullptr;
        return;
    }
    if (fixtures_.empty() && !ownBody_) {
        attached_ = nullptr;
        return;
    }
    if (physics_->locked()) {
        Log::error("Collider2D removed while the world was stepping; removal deferred");
        physics_->whenUnlocked([self = Ref<Collider2D>(this)] {
            if (self) self->releaseFixtures();
        });
        return;
    }
    auto fixtures = std::move(fixtures_);
    fixtures_.clear();
    if (ownBody_) {
        physics_->world().DestroyBody(ownBody_);  // takes the fixtures with it
        setOwnBody(nullptr);
    } else {
        for (b2Fixture* f : fixtures) f->GetBody()->DestroyFixture(f);
        if (attached_) attached_->applyMass();  // DestroyFixture reset it
    }
    attached_ = nullptr;
}

void Collider2D::fixtureGone(b2Fixture* f) {
    fixtures_.erase(std::remove(fixtures_.begin(), fixtures_.end(), f), fixtures_.end());
    if (fixtures_.empty()) {
        attached_ = nullptr;
        if (ownBody_ == f->GetBody()) setOwnBody(nullptr);
    }
}

void Collider2D::rebuild() {
    releaseFixtures();
    createFixtures();
}

void Collider2D::refreshFilter() {
    layer_ = gameObject().layer;
    for (b2Fixture* f : fixtures_) {
        b2Filter filter = f->GetFilterData();
        filter.categoryBits = Physics2D::categoryBits(layer_);
        filter.maskBits = Physics2D::maskBits(layer_);
        f->SetFilterData(filter);
    }
}

void Collider2D::setTrigger(bool trigger) {
    isTrigger_ = trigger;
    for (b2Fixture* f : fixtures_) f->SetSensor(trigger);
}

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    shapeChanged();
}

void Collider2D::setMaterial(const PhysicsMaterial& m) {
    material_ = m;
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(m.friction);
        f->SetRestitution(m.bounciness);
    }
}

void Collider2D::setOwnBody(b2Body* body) {
    ownBody_ = body;
    if (worldAlive()) physics_->bodyOwnersChanged();
}

void Collider2D::syncStaticBody() {
    if (!ownBody_) return;
    Transform& t = transform();
    if (t.revision() == seenRevision_) return;  // nothing moved it since the last look
    Vec3 p = t.position();
    float r = t.rotation();
    seenRevision_ = t.revision();
    if (p.x == lastPosition_.x && p.y == lastPosition_.y && r == lastRotation_) return;
    ownBody_->SetTransform(b2Vec2(p.x, p.y), r * kDegToRad);
    lastPosition_ = p.xy();
    lastRotation_ = r;
}

Rect Collider2D::bounds() const {
    if (fixtures_.empty()) {
        Vec3 p = transform().position();
        return {p.x, p.y, 0, 0};
    }
    b2AABB box;
    box.lowerBound.Set(b2_maxFloat, b2_maxFloat);
    box.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
    for (b2Fixture* f : fixtures_) {
        const b2Shape* shape = f->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB a;
            shape->ComputeAABB(&a, f->GetBody()->GetTransform(), child);
            box.Combine(a);
        }
    }
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
            box.upperBound.y - box.lowerBound.y};
}

Vec2 Collider2D::boundsCenter() const {
    Rect r = bounds();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

Vec2 Collider2D::boundsSize() const {
    Rect r = bounds();
    return {r.w, r.h};
}

bool Collider2D::overlapPoint(Vec2 p) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(b2Vec2(p.x, p.y))) return true;
    return false;
}

}  // namespace engine
