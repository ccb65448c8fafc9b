#pragma once
// The gorilla: its skill plunges it straight down at double speed, and where it lands
// everything around is thrown upwards. It leaves by its own stop rule.
#include "game/monkeys/Monkey.h"

namespace canopy {

class Gorilla : public Monkey {
public:
    bool isUseSkil = false;
    float circleSize = 2.5f;
    float power = 8;
    engine::Ref<engine::SkeletonAnimation> effect;
    bool isStopChack = false;

    void awake() override;
    void update() override;
    void onCollisionEnter(const engine::Collision2D& collision) override;
    void usingSkil() override;
    bool skillInUse() const override { return isUseSkil; }
    bool getIsUseSkil() const { return isUseSkil; }

private:
    engine::Sequence stopCheck();
};

}  // namespace canopy
