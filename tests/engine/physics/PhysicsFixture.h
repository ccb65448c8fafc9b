/*
 * SetUp and TearDown put the process-wide scene, clock, gravity and layer matrix back to the same
 * start, so no test inherits another's changes. Tests build objects in the active scene with box()
 * and ball(), add a ContactLog where they need to see events, and advance the whole game loop with
 * frames().
 */
#pragma once
// Small scenes for the physics tests: a fresh scene, clock and gravity per test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

inline constexpr Vec2 kEarthGravity{0.0f, -9.81f};

// Remembers every contact and trigger its object is told about.
struct ContactLog : Component {
    std::vector<Collision2D> hits;
    std::vector<Collider2D*> triggers;
    // Grows together with hits, so the same index in both belongs to one contact.
    std::vector<Vec2> ownPositionAtHit;
    void onCollisionEnter(const Collision2D& c) override {
        hits.push_back(c);
        ownPositionAtHit.push_back(transform().position().xy());
    }
    void onTriggerEnter(Collider2D& other) override { triggers.push_back(&other); }
};

class PhysicsFixture : public ::testing::Test {
protected:
    // A fixture that overrides this must call it first, or its objects go into a scene that is
    // then thrown away.
    void SetUp() override {
        Log::setQuiet(true);
        SceneManager::reset();
        Time::reset();
        Physics2D::setGravity(kEarthGravity);
        Physics2D::resetLayerCollisions();
    }
    void TearDown() override {
        SceneManager::reset();
        Time::reset();
        Physics2D::setGravity(kEarthGravity);
        Physics2D::resetLayerCollisions();
    }

    static Scene& scene() { return SceneManager::active(); }

    static GameObject& box(const std::string& name, Vec2 pos, Vec2 size, bool dynamic, float rotation = 0) {
        GameObject& o = scene().createObject(name);
        o.transform().setPosition(pos);
        o.transform().setRotation(rotation);
        // Without a Rigidbody2D the collider stands on a static body of its own, which is how the
        // tests make ground and walls.
        if (dynamic) o.addComponent<Rigidbody2D>();
        o.addComponent<BoxCollider2D>(size);
        return o;
    }
    static GameObject& ball(const std::string& name, Vec2 pos, float radius, bool dynamic) {
        GameObject& o = scene().createObject(name);
        o.transform().setPosition(pos);
        if (dynamic) o.addComponent<Rigidbody2D>();
        o.addComponent<CircleCollider2D>(radius);
        return o;
    }
    // Sixty frames are one second. A physics step is 0.02 s, longer than a frame, so a single
    // frame may run no step at all; wait two where a step is needed.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) GameLoop::frame(1.0f / 60.0f);
    }
};

}  // namespace physics_test
