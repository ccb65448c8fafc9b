/*
 * Keeps a collider's Box2D fixtures in step with its shape and Transform. createFixtures puts them
 * on the nearest Rigidbody2D up the hierarchy, or on a static body of the collider's own if there
 * is none; releaseFixtures takes them away again. The outlines come from the derived class's
 * buildShapes, which pieces() maps through world space into the body's frame. Later changes are
 * found by comparing Transform revisions: followShape reshapes the fixtures and syncStaticBody
 * moves the own body. Creating and removing wait while the world is locked.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonHull.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
// The search starts at the collider's own object. A body about to be destroyed is passed over, so
// the collider goes to the next one up or becomes static.
Rigidbody2D* nearestBody(const Transform& from) {
    for (const Transform* t = &from; t; t = t->parent())
        for (Rigidbody2D* r : t->gameObject().getComponents<Rigidbody2D>())
            if (!r->destroyRequested()) return r;
    return nullptr;
}

// Expects corners in the body's frame. The count is capped because the buffer has a fixed size.
void setPolygon(b2PolygonShape& shape, const std::vector<Vec2>& corners) {
    b2Vec2 pts[b2_maxPolygonVertices];
    int n = std::min(static_cast<int>(corners.size()), b2_maxPolygonVertices);
    for (int i = 0; i < n; ++i)
        pts[i].Set(corners[static_cast<std::size_t>(i)].x, corners[static_cast<std::size_t>(i)].y);
    shape.Set(pts, n);
}

// Maps local points into the body's frame. It refers to toWorld without copying it, so it must not
// outlive that Affine.
struct FixtureSink {
    const Affine& toWorld;
    b2Transform bodyXf;
    float radiusScale;
    Vec2 offset;

    b2Vec2 map(Vec2 local) const {
        // The offset is added before the transform, so it scales and turns with the object: an
        // offset of 1 under a scale of 2 lies 2 units away.
        Vec3 w = toWorld.apply(Vec3{local.x + offset.x, local.y + offset.y, 0});
        // b2MulT applies the inverse of the body's pose, taking the world point into body space.
        return b2MulT(bodyXf, b2Vec2(w.x, w.y));
    }
};
}  // namespace

Collider2D::~Collider2D() {
    releaseFixtures();
    if (worldAlive()) physics_->removeCollider(*this);
}

// Joins the scene's physics world. The life token is taken along because the collider may outlast
// that world.
void Collider2D::awake() {
    physics_ = &Physics2D::of(gameObject().scene());
    life_ = physics_->lifeToken();
    order_ = physics_->nextColliderOrder();
    physics_->addCollider(*this);
}

void Collider2D::onEnable() { createFixtures(); }
void Collider2D::onDisable() { releaseFixtures(); }
// Leaves the simulation as soon as destruction is requested, without waiting for onDestroy.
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
    // Box2D allows no bodies or fixtures to be created during a step. The retry repeats every
    // check, and the Ref tells whether the collider still exists by then.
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
        // Noting the starting pose lets syncStaticBody see that the new body is already in place.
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

    b2FixtureDef def;
    def.friction = material_.friction;
    def.restitution = material_.bounciness;
    def.density = 1.0f;  // only the shape of the mass; Rigidbody2D sets the mass itself
    def.isSensor = isTrigger_;
    def.filter.categoryBits = Physics2D::categoryBits(layer_);
    def.filter.maskBits = Physics2D::maskBits(layer_);
    // Leads from a fixture back to its collider, so the fixtures must be gone before the collider
    // is.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    for (const Piece& p : pieces(body->GetTransform())) {
        // The shapes can be locals because CreateFixture clones the one it is given.
        b2PolygonShape polygon;
        b2CircleShape circle;
        if (p.circle) {
            circle.m_p.Set(p.cx, p.cy);
            circle.m_radius = p.radius;
            def.shape = &circle;
        } else {
            setPolygon(polygon, p.corners);
            def.shape = &polygon;
        }
        fixtures_.push_back(body->CreateFixture(&def));
    }
    // Has to follow the assignment of attached_, which decides whose frame is measured.
    frame_ = currentFrame();
    shapeRevision_ = &frameTransform() == &transform() ? transform().shapeRevision() : transform().revision();

    if (rb) rb->applyMass();  // CreateFixture reset it
    // When every piece was left out, the static body would be empty, so it is removed again.
    if (fixtures_.empty() && ownBody_) {
        physics_->world().DestroyBody(ownBody_);
        setOwnBody(nullptr);
        attached_ = nullptr;
    }
}

std::vector<Collider2D::Piece> Collider2D::pieces(const b2Transform& bodyXf) const {
    Affine toWorld = transform().localToWorld();
    Vec3 s = transform().lossyScale();
    // A circle cannot become an ellipse, so one factor serves both axes: a scale of (2, -3) turns
    // a radius of 0.5 into 1.5.
    FixtureSink map{toWorld, bodyXf, std::max(std::fabs(s.x), std::fabs(s.y)), offset_};

    struct Sink : ShapeSink {
        const FixtureSink& map;
        std::vector<Piece>& out;
        Sink(const FixtureSink& m, std::vector<Piece>& o) : map(m), out(o) {}

        void piece(const b2Vec2* pts, int n) {
            // A sliver, a speck or a shape far from its body's origin that rounds flat is
            // left out rather than handed to Box2D, which would assert on it.
            b2Vec2 hull[b2_maxPolygonVertices];
            const int m = PolygonHull::of(pts, n, hull);
            // No hull means no piece, so there can be fewer pieces than the shape describes, or
            // none.
            if (m == 0) return;
            Piece p;
            for (int i = 0; i < m; ++i) p.corners.push_back({hull[i].x, hull[i].y});
            out.push_back(std::move(p));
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
            // With a limit of 8 vertices, 12 corners give the pieces 0,1-7 and 0,7-11. The step is
            // two less than the limit because each piece repeats the first corner and the last
            // corner of the piece before. The loop condition leaves at least two corners besides
            // the first, enough for a triangle.
            for (int start = 1; start + 1 < count; start += b2_maxPolygonVertices - 2) {
                int n = 0;
                buf[n++] = pts[0];
                for (int i = start; i < count && n < b2_maxPolygonVertices; ++i)
                    buf[n++] = pts[static_cast<std::size_t>(i)];
                piece(buf, n);
            }
        }
        void circle(Vec2 localCenter, float localRadius) override {
            Piece p;
            p.circle = true;
            b2Vec2 c = map.map(localCenter);
            p.cx = c.x;
            p.cy = c.y;
            p.radius = localRadius * map.radiusScale;
            // Box2D's mass sums overflow on a circle this large and then assert.
            if (!(p.radius > 0 && p.radius < 1e6f) || !c.IsValid()) return;
            out.push_back(std::move(p));
        }
    };
    std::vector<Piece> out;
    Sink sink(map, out);
    buildShapes(sink);
    return out;
}

// The pose that the shapes are relative to: the rigid body's object, or this one when it has its
// own static body.
const Transform& Collider2D::frameTransform() const { return attached_ ? attached_->transform() : transform(); }

// Turns the collider's axes and position back by the frame's rotation, so moving or turning
// together with the body changes nothing. At 90 degrees the axis (0, 1) comes back as (1, 0).
// Scale is not divided out, so a change of scale does show.
Collider2D::ShapeFrame Collider2D::currentFrame() const {
    const Transform& frame = frameTransform();
    Affine w = transform().localToWorld();
    Vec3 p = frame.position();
    float th = frame.rotation() * kDegToRad;
    float cs = std::cos(th), sn = std::sin(th);
    float dx = w.tx - p.x, dy = w.ty - p.y;
    return {cs * w.a + sn * w.b,  -sn * w.a + cs * w.b, cs * w.c + sn * w.d,
            -sn * w.c + cs * w.d, cs * dx + sn * dy,    -sn * dx + cs * dy};
}

// The tolerance grows with the value, about 0.00001 near 0 and 0.001 at 100, so rounding in a
// moving body does not count as a new shape.
bool Collider2D::ShapeFrame::near(const ShapeFrame& o) const {
    const float x[6] = {a, b, c, d, tx, ty}, y[6] = {o.a, o.b, o.c, o.d, o.tx, o.ty};
    for (int i = 0; i < 6; ++i)
        if (std::fabs(x[i] - y[i]) > 1e-5f * (1.0f + std::fabs(y[i]))) return false;
    return true;
}

void Collider2D::followShape() {
    if (fixtures_.empty()) return;
    // On its body's own object only the shape revision matters (the body moving the object
    // each step does not); a collider on a child also follows its pose on the body.
    const Transform& t = transform();
    std::uint64_t seen = &frameTransform() == &t ? t.shapeRevision() : t.revision();
    // While the world is locked the revision is not stored, so the change is picked up by a later
    // call.
    if (seen == shapeRevision_ || !worldAlive() || physics_->locked()) return;
    shapeRevision_ = seen;
    ShapeFrame now = currentFrame();
    // frame_ is not updated here, so small changes add up against the last built shape until they
    // exceed the tolerance.
    if (now.near(frame_)) return;

    // The pieces in the frame the body will have at the next step (the transform's pose).
    const Transform& frame = frameTransform();
    Vec3 fp = frame.position();
    b2Transform xf;
    xf.Set(b2Vec2(fp.x, fp.y), frame.rotation() * kDegToRad);
    std::vector<Piece> shapes = pieces(xf);
    // Fixtures can be reshaped in place only if count and kinds match in order; a polygon fixture
    // cannot turn into a circle.
    bool fits = shapes.size() == fixtures_.size();
    for (std::size_t i = 0; fits && i < shapes.size(); ++i)
        fits = (fixtures_[i]->GetType() == b2Shape::e_circle) == shapes[i].circle;
    if (!fits) {
        // A piece came or went (a scale of zero, say): make the fixtures anew.
        rebuild();
        return;
    }
    // Reshaping keeps the fixtures, so what already touches them is not touched anew.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const Piece& p = shapes[i];
        b2Shape* shape = fixtures_[i]->GetShape();
        if (p.circle) {
            auto* c = static_cast<b2CircleShape*>(shape);
            c->m_p.Set(p.cx, p.cy);
            c->m_radius = p.radius;
        } else {
            setPolygon(*static_cast<b2PolygonShape*>(shape), p.corners);
        }
    }
    frame_ = now;
    b2Body* body = fixtures_.front()->GetBody();
    // Editing a shape directly does not update the body's mass data.
    if (attached_) attached_->applyMass();
    // Moving the body onto its own pose refreshes the broad-phase boxes of the new shapes.
    body->SetTransform(body->GetPosition(), body->GetAngle());
    // A sleeping body would not react to its new shape; a static one never needs waking.
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
}

void Collider2D::releaseFixtures() {
    // The Box2D objects went with the world, so the pointers are only forgotten, never followed.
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
        // Until the deferred call runs, the fixtures stay in the world and in fixtures_.
        physics_->whenUnlocked([self = Ref<Collider2D>(this)] {
            if (self) self->releaseFixtures();
        });
        return;
    }
    // The list is emptied before anything is destroyed, so nothing that runs meanwhile finds a
    // dying fixture in it.
    auto fixtures = std::move(fixtures_);
    fixtures_.clear();
    if (ownBody_) {
        physics_->world().DestroyBody(ownBody_);  // takes the fixtures with it
        setOwnBody(nullptr);
    } else {
        for (b2Fixture* f : fixtures) f->GetBody()->DestroyFixture(f);
        if (attached_) attached_->applyMass();  // DestroyFixture reset it
    }
    // Cleared last, because applyMass above still needs the body.
    attached_ = nullptr;
}

// Forgets a fixture that is being destroyed elsewhere and destroys nothing itself. f must still be
// readable, since its body is compared. Losing the last fixture also lets go of the body.
void Collider2D::fixtureGone(b2Fixture* f) {
    fixtures_.erase(std::remove(fixtures_.begin(), fixtures_.end(), f), fixtures_.end());
    if (fixtures_.empty()) {
        attached_ = nullptr;
        if (ownBody_ == f->GetBody()) setOwnBody(nullptr);
    }
}

// createFixtures looks for the nearest body anew, so this also moves the collider to a different
// body.
void Collider2D::rebuild() {
    releaseFixtures();
    createFixtures();
}

// Carries a changed layer over to the existing fixtures, without a rebuild.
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
    // The stored copy serves fixtures made later; the loop updates those that exist now.
    material_ = m;
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(m.friction);
        f->SetRestitution(m.bounciness);
    }
}

// Every change of ownBody_ during the world's life goes through here, so that physics_ hears of
// it.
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
    // A revision can change without a new pose, by scaling for example; the body is then left
    // where it is.
    if (p.x == lastPosition_.x && p.y == lastPosition_.y && r == lastRotation_) return;
    ownBody_->SetTransform(b2Vec2(p.x, p.y), r * kDegToRad);
    lastPosition_ = p.xy();
    lastRotation_ = r;
}

Rect Collider2D::bounds() const {
    // Without fixtures the result is an empty rectangle at the object's position.
    if (fixtures_.empty()) {
        Vec3 p = transform().position();
        return {p.x, p.y, 0, 0};
    }
    b2AABB box;
    // Starts inside out, so the first Combine simply takes over that shape's box.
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

// Takes a world position and tests the real shapes, so a point in a corner of a circle's bounds
// does not count.
bool Collider2D::overlapPoint(Vec2 p) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(b2Vec2(p.x, p.y))) return true;
    return false;
}

}  // namespace engine
