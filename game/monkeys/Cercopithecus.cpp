/*
 * Runs the base skill, then places two copies of the small-monkey prefab where the monkey is and
 * sends them off at its speed, turned to either side of its heading. The monkey itself keeps its
 * velocity, and one already braced for a hit does not split.
 */
#include "game/monkeys/Cercopithecus.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/monkeys/SubCercopithecus.h"

namespace canopy {

void Cercopithecus::awake() {
    Monkey::awake();
    monkeyType = MonkeyType::Cercopithecus;
}

void Cercopithecus::usingSkil() {
    Monkey::usingSkil();
    if (playing("wing_02")) return;
    showEffect(effect.get());
    if (!subGoldMonkeyPref || !rigidbody) return;
    engine::Vec2 v = rigidbody->velocity();
    float speedNow = v.length();
    engine::Vec2 u = v.normalized();
    engine::Scene& scene = gameObject().scene();
    const float turn[2] = {angle, -angle};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& child = scene.instantiate(subGoldMonkeyPref, transform().position(), 0);
        auto* sub = child.getComponent<SubCercopithecus>();
        if (sub) sub->index = i;
        // Only the heading turns, the speed stays: with velocity (10, 0) and angle 20 the copies
        // leave at about (9.4, 3.4) and (9.4, -3.4).
        engine::Vec2 cv = engine::rotateDegrees(u, turn[i]) * speedNow;
        if (auto* body = child.getComponent<engine::Rigidbody2D>()) body->setVelocity(cv);
        // Flying left, it is turned over so it is not drawn upside down.
        if (cv.x < 0) {
            engine::Vec3 s = child.transform().localScale();
            child.transform().setLocalScale({s.x, -s.y, s.z});
        }
    }
}

}  // namespace canopy
