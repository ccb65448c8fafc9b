#pragma once
// The golden monkey: its skill splits it in three, two small monkeys flying off at +-angle.
#include "engine/core/Prefab.h"
#include "game/monkeys/Monkey.h"

namespace canopy {

class Cercopithecus : public Monkey {
public:
    engine::Prefab subGoldMonkeyPref;
    engine::Ref<engine::SkeletonAnimation> effect;
    float angle = 20;

    void awake() override;
    void usingSkil() override;
};

}  // namespace canopy
