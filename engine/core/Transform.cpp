/*
 * Derives world poses from the parent chain through two lazy caches: setters end in changed(),
 * which marks both matrices stale here and below, and localToWorld() and worldToLocal() rebuild
 * them when next read. Positions go through the matrices, while rotation() and lossyScale() walk
 * the chain themselves, so under turned parents with unequal scales they need not match the
 * matrix. setParent() keeps parent_, the children lists and the scene's roots in step. Const reads
 * write the caches, so they must not run concurrently.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// The right-hand map is applied first, hence parent * local. With a parent of scale 2 at x = 10
// and a child at x = 3, tx is 2 * 3 + 10 = 16.
Affine Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.sz = sz * o.sz;
    r.tz = sz * o.tz + tz;
    return r;
}

Affine Affine::inverse() const {
    Affine r;
    float det = determinant();
    // Keeps a flattened scale from dividing by zero: with a = 0 and d = 1 the determinant becomes
    // 1e-12 and r.a a huge but finite 1e12.
    if (std::fabs(det) < 1e-12f) det = det < 0 ? -1e-12f : 1e-12f;
    float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Minus the old translation taken through the inverted 2x2, so r.a to r.d must already be set.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.sz = std::fabs(sz) < 1e-12f ? 1.0f : 1.0f / sz;
    r.tz = -r.sz * tz;
    return r;
}

// Scales first, then turns: at 90 degrees with scale (2, 1), the local point (1, 0) lands at about
// (0, 2) from the origin of the transform.
Affine Transform::localMatrix() const {
    float cs = std::cos(localRotation_ * kDegToRad), sn = std::sin(localRotation_ * kDegToRad);
    Affine m;
    m.a = cs * localScale_.x;
    m.b = sn * localScale_.x;
    m.c = -sn * localScale_.y;
    m.d = cs * localScale_.y;
    m.tx = localPosition_.x;
    m.ty = localPosition_.y;
    m.tz = localPosition_.z;
    m.sz = localScale_.z;
    return m;
}

void Transform::changed(bool shape) {
    worldStale_ = true;
    inverseStale_ = true;
    ++revision_;
    if (shape) ++shapeRevision_;
    for (Transform* c : children_) c->changed(true);
}

// Recurses up only to the nearest ancestor whose cache is fresh, and fills the caches on the way,
// so siblings share that work.
Affine Transform::localToWorld() const {
    if (worldStale_) {
        world_ = parent_ ? parent_->localToWorld() * localMatrix() : localMatrix();
        worldStale_ = false;
    }
    return world_;
}

Affine Transform::worldToLocal() const {
    if (inverseStale_) {  // set with worldStale_, but outlives its clearing by localToWorld()
        inverseWorld_ = localToWorld().inverse();
        inverseStale_ = false;
    }
    return inverseWorld_;
}

// Needs only the parent's matrix, so a stale matrix of its own is not rebuilt for this.
Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->localToWorld().apply(localPosition_);
}

void Transform::setPosition(Vec3 world) { setLocalPosition(parent_ ? parent_->worldToLocal().apply(world) : world); }

// The sum is not wrapped: 350 under a parent at 20 gives 370.
float Transform::rotation() const {
    float r = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) {
        bool mirrored = p->localScale_.x * p->localScale_.y < 0;
        // A local 30 under a parent at 10 gives 40, or -20 if that parent is mirrored.
        r = mirrored ? p->localRotation_ - r : p->localRotation_ + r;
    }
    return r;
}

namespace {
// Undoes rotation()'s chain rule for the ancestors from the root down to `p`.
float unwindRotation(const Transform* p, float r) {
    if (!p) return r;
    // rotation() applies the root last, so the root is undone first.
    r = unwindRotation(p->parent(), r);
    bool mirrored = p->localScale().x * p->localScale().y < 0;
    // Reverses the example in rotation(): under a mirrored parent at 10, world -20 gives 10 + 20 =
    // 30.
    return mirrored ? p->localRotation() - r : r - p->localRotation();
}
}  // namespace

void Transform::setRotation(float worldDegrees) { setLocalRotation(unwindRotation(parent_, worldDegrees)); }

void Transform::setPose(Vec3 worldPosition, float worldDegrees) {
    localPosition_ = parent_ ? parent_->worldToLocal().apply(worldPosition) : worldPosition;
    localRotation_ = unwindRotation(parent_, worldDegrees);
    // One walk of the subtree for both values; neither scale nor parent changed, hence false.
    changed(false);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) {
        s.x *= p->localScale_.x;
        s.y *= p->localScale_.y;
        s.z *= p->localScale_.z;
    }
    return s;
}

// Uses the angle and not the matrix, so length is kept and a mirror is not applied: under an
// unrotated parent with x scale -1, right() is still (1, 0, 0).
Vec3 Transform::transformDirection(Vec3 local) const {
    Vec2 v = rotateDegrees(local.xy(), rotation());
    return {v.x, v.y, local.z};
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->isChildOf(*this)) return;  // would make a cycle
    // The active state and the world pose depend on the old chain, so they are read before any
    // link changes.
    bool wasActive = owner_.activeInHierarchy();
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    Scene& scene = owner_.scene();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        scene.removeRoot(*this);
    }
    parent_ = parent;
    // Must follow the new link and precede setPosition(); when the local values are kept, it is
    // the only call that marks the caches stale.
    changed();
    if (parent_)
        parent_->children_.push_back(this);
    else
        scene.addRoot(*this);
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // A world scale of 2 under a parent scale of 4 gives 0.5. On an axis where the parent's
        // scale is about zero, the world value is used undivided.
        auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        setLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
    }
    // Comes last, so the owner sees the finished hierarchy along with its earlier active state.
    owner_.hierarchyChanged(wasActive);
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->owner_.name == childName) return c;
    return nullptr;
}

// The walk starts at this transform, so a transform counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

// Also 0 when the transform is not in the list, which looks the same as being first.
int Transform::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : owner_.scene().roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : owner_.scene().rootsMutable();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C.
    // Out-of-range values go to the nearest end, which setAsLastSibling() relies on.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::setAsLastSibling() { setSiblingIndex(1 << 30); }

}  // namespace engine
