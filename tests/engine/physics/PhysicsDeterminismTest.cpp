/*
 * Checks that the physics simulation repeats itself bit for bit. The same pile of boxes, balls and
 * triangles is built from scratch and stepped twice, and the hashes of the final poses must match.
 * The scene and the clock are reset before each build, so that nothing left by one run can reach
 * the next.
 */
#include <cstdint>
#include <cstring>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class PhysicsDeterminismTest : public PhysicsFixture {
protected:
    // A small mixed pile dropped on a ground box; returns a hash of the final poses' bits.
    static std::uint64_t runPile(int frameCount, std::vector<Vec2>* starts = nullptr) {
        SceneManager::reset();
        Time::reset();
        box("Ground", {0, -1}, {20, 1}, false);
        std::vector<GameObject*> objs;
        for (int i = 0; i < 24; ++i) {
            // Six columns by four rows, with i / 6 as whole-number division: i = 8 is column 2,
            // row 1, at (-0.4, 2.1).
            Vec2 p{static_cast<float>(i % 6) * 0.9f - 2.2f, 1.0f + static_cast<float>(i / 6) * 1.1f};
            GameObject* o = nullptr;
            switch (i % 3) {
                case 0:
                    o = &box("Box", p, {0.8f, 0.6f}, true, static_cast<float>(i * 7));
                    break;
                case 1:
                    o = &ball("Ball", p, 0.35f, true);
                    break;
                default:
                    o = &scene().createObject("Tri");
                    o->transform().setPosition(p);
                    o->addComponent<Rigidbody2D>().setMass(0.5f);
                    o->addComponent<PolygonCollider2D>(std::vector<Vec2>{{-0.4f, -0.3f}, {0.4f, -0.3f}, {0, 0.4f}});
            }
            objs.push_back(o);
        }
        if (starts) {
            starts->clear();
            for (GameObject* o : objs) starts->push_back(o->transform().position().xy());
        }
        for (int i = 0; i < frameCount; ++i) GameLoop::frame(1.0f / 60.0f);
        std::uint64_t h = 1469598103934665603ull;
        auto mix = [&h](float f) {
            std::uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            // The result depends on the order of the values, so objects are mixed in the order
            // they were created.
            h = (h ^ bits) * 1099511628211ull;
        };
        for (GameObject* o : objs) {
            Vec3 p = o->transform().position();
            mix(p.x);
            mix(p.y);
            mix(o->transform().rotation());
        }
        // From here the vector holds start minus end, so a positive y is the distance fallen.
        if (starts)
            for (std::size_t i = 0; i < objs.size(); ++i)
                (*starts)[i] = (*starts)[i] - objs[i]->transform().position().xy();
        return h;
    }
};

TEST_F(PhysicsDeterminismTest, SameSceneTwiceGivesBitIdenticalPoses) {
    std::vector<Vec2> moved;
    std::uint64_t first = runPile(180, &moved);
    std::uint64_t second = runPile(180);
    EXPECT_EQ(first, second);
    // The pile really fell and piled up, so the hash covers a busy simulation.
    int fell = 0;
    for (Vec2 d : moved)
        if (d.y > 0.5f) ++fell;
    EXPECT_GE(fell, 20);
    // Guards against a hash that comes out the same whatever the poses.
    EXPECT_NE(runPile(90), first);  // a different run length lands elsewhere
}

}  // namespace
}  // namespace physics_test
