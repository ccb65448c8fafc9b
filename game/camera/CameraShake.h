#pragma once
// Shakes the object it sits on (the "AllCamera" rig above the stage cameras) for `time`
// seconds by up to `size`, pausing while the game is paused; used by the earthquake item.
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace canopy {

class CameraShake : public engine::Component {
public:
    float size = 0.15f;
    float time = 1.2f;

    void Shake();

private:
    engine::Sequence shakeSequence();
};

}  // namespace canopy
