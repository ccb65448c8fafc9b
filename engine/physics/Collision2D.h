#pragma once
// What a component's onCollisionEnter receives, seen from its own side of the contact.
//
// relativeVelocity = other body's linear velocity - own body's linear velocity, both read when
// Box2D reported the begin contact, i.e. before the solver applied this contact's impulses
// (a body without a Rigidbody2D counts as still). A ball falling at 5 m/s onto the ground
// therefore sees (0, +5) on its own side and (0, -5) on the ground's side.
#include <vector>

#include "engine/core/Vec.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct Collision2D {
    Collider2D* collider = nullptr;         // the other collider
    Collider2D* otherCollider = nullptr;    // our own collider
    Rigidbody2D* rigidbody = nullptr;       // the other collider's body, nullptr when it has none
    Rigidbody2D* otherRigidbody = nullptr;  // our own body, nullptr when we have none
    GameObject* gameObject = nullptr;       // the other collider's object
    Vec2 relativeVelocity;                  // other - own, see above
    Vec2 normal;                            // unit, pointing from our collider towards the other
    std::vector<Vec2> contacts;             // world contact points (1 or 2)

    int contactCount() const { return static_cast<int>(contacts.size()); }
    Vec2 contact(int i) const { return contacts.at(static_cast<std::size_t>(i)); }
    float relativeSpeed() const { return relativeVelocity.length(); }
};

}  // namespace engine
