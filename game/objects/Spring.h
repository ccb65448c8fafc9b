#pragma once
// One pad of a bouncing block: a purely visual coil that squeezes and springs back when a body
// lands on its trigger. The harder the landing (mass times speed), the deeper it squeezes.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/physics/PhysicsMaterial.h"

namespace engine {
class Transform;
}

namespace canopy {

class Spring : public engine::Component {
public:
    engine::Ref<engine::GameObject> upTransform;      // the pad's top plate
    engine::Ref<engine::GameObject> centerTransform;  // the coil
    float scaleV = 0.075f;                            // coil squeeze per power unit
    float positionV = 0.03f;                          // plate travel per power unit
    int power = 10;
    bool isSpringUp = false;
    bool isSpringDown = false;
    bool isAnimationPlaying = false;

    // The bounce of the row's collider (set on the pad template).
    engine::PhysicsMaterial material{0.3f, 0.9f};

    static constexpr float kRestHeight = 0.2f;

    void update() override;
    void onTriggerEnter(engine::Collider2D& other) override;
    void animationStart(int power);

private:
    engine::Sequence springSequence();
    void restPose();
};

}  // namespace canopy
