#pragma once
// Surface of a collider. Box2D mixes two touching fixtures as sqrt(fa * fb) for friction and
// max(ba, bb) for bounciness.
namespace engine {

struct PhysicsMaterial {
    float friction = 0.4f;
    float bounciness = 0.0f;  // Box2D restitution: 0 = no bounce, 1 = perfectly elastic
    constexpr bool operator==(const PhysicsMaterial&) const = default;
};

}  // namespace engine
