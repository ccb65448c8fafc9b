#pragma once
// The baboon: its skill pushes everything in a 90-degree cone ahead of it and wears it down.
#include "game/monkeys/Monkey.h"

namespace canopy {

class Papio : public Monkey {
public:
    float circleSize = 2;
    float power = 4;
    engine::Ref<engine::SkeletonAnimation> effect;

    void awake() override;
    void update() override;
    void usingSkil() override;

    // Whether a body at `bodyAngle` lies in the open cone (heading - 45, heading + 45), both
    // angles in degrees within [0, 360).
    static bool inCone(float heading, float bodyAngle);
};

}  // namespace canopy
