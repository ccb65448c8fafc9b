#pragma once
// The proboscis monkey: its skill dives in a fixed direction and pushes away what lies below.
#include "game/monkeys/Monkey.h"

namespace canopy {

class Nasalis : public Monkey {
public:
    float angle = -60;
    float distance = 2;
    float power = 4;
    bool isUseSkil = false;

    void awake() override;
    void onCollisionEnter(const engine::Collision2D& collision) override;
    void usingSkil() override;
    bool skillInUse() const override { return isUseSkil; }
    bool getIsUseSkil() const { return isUseSkil; }

    // The dive direction for a monkey flying with horizontal speed `vx`.
    static engine::Vec2 diveDirection(float vx, float angle);
};

}  // namespace canopy
