#pragma once
// Position, rotation about the view axis (degrees, counter-clockwise) and scale of a game
// object, with its parent and ordered children. The world matrix is computed from the chain of
// parents on demand and kept until this transform or one above it changes; physics writes
// bodies back every step and the rules read positions many times a frame.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Vec.h"

namespace engine {

class GameObject;

// 2D affine map with a separate depth: world = M * local.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1;  // column-major 2x2: x' = a x + c y, y' = b x + d y
    float tx = 0, ty = 0, tz = 0, sz = 1;
    Vec3 apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz}; }
    Vec3 applyDirection(Vec3 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y, sz * v.z}; }
    Affine operator*(const Affine& o) const;
    Affine inverse() const;
    float determinant() const { return a * d - b * c; }
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        changed(false);
    }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) {
        localRotation_ = degrees;
        changed(false);
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        changed(true);
    }

    Vec3 position() const;
    void setPosition(Vec3 world);
    // World rotation in degrees. A mirrored parent (negative determinant) turns the child's
    // rotation the other way; the mirror itself stays in the scale.
    float rotation() const;
    void setRotation(float worldDegrees);
    // setPosition and setRotation in one change.
    void setPose(Vec3 worldPosition, float worldDegrees);
    // Product of the scales along the chain, ignoring rotation.
    Vec3 lossyScale() const;

    void rotate(float degrees) { setLocalRotation(localRotation_ + degrees); }
    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }

    // Counts the changes to this transform and to those above it: a reader that finds the same
    // count as at its last look knows the world pose has not moved since.
    std::uint64_t revision() const { return revision_; }
    // Counts only the changes that can reshape what hangs off this transform in its own
    // frame: its scale, its parent, and any change above it. Moving or turning the transform
    // itself leaves it alone (a body writing its pose back each step does not count).
    std::uint64_t shapeRevision() const { return shapeRevision_; }

    Affine localMatrix() const;
    Affine localToWorld() const;
    Affine worldToLocal() const;
    Vec3 transformPoint(Vec3 local) const { return localToWorld().apply(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocal().apply(world); }
    Vec3 transformDirection(Vec3 local) const;  // rotation only
    Vec3 right() const { return transformDirection({1, 0, 0}); }
    Vec3 up() const { return transformDirection({0, 1, 0}); }

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, else the local values.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    Transform* find(std::string_view childName) const;  // direct children only
    bool isChildOf(const Transform& ancestor) const;

    // Index among the parent's children (or among the scene's root objects).
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling() { setSiblingIndex(0); }

private:
    friend class Scene;
    // Drops the cached world matrix and counts a revision here and below. The walk goes down
    // the whole subtree every time, as a reader's revision must move even while its cache
    // is already stale; the moving objects of this game have few children. `shape`: this
    // transform's scale or parent changed (every descendant's shape revision moves anyway).
    void changed(bool shape = true);

    GameObject& owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Affine world_;
    mutable bool worldStale_ = true;
    // Parents are asked for it by every child a body writes back each step.
    mutable Affine inverseWorld_;
    mutable bool inverseStale_ = true;
    std::uint64_t revision_ = 0;
    std::uint64_t shapeRevision_ = 0;
};

}  // namespace engine
