#pragma once
// Shakes the object it sits on (the "AllCamera" rig above the stage cameras) for `time`
// seconds by up to `size`, pausing while the game is paused; used by the earthquake item. With
// reduced motion the picture stays still while the rig shakes.
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec.h"

namespace canopy {

class CameraShake : public engine::Component {
public:
    float size = 0.15f;
    float time = 1.2f;

    void Shake();

private:
    engine::Sequence shakeSequence();
    void showStill(engine::Vec2 shaken);
};

}  // namespace canopy
