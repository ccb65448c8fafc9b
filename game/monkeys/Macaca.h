#pragma once
// The macaque: its skill speeds it up 2.5 times and flattens its flight (half gravity) until
// it lands, after which gravity returns over a second.
#include "game/monkeys/Monkey.h"

namespace canopy {

class Macaca : public Monkey {
public:
    bool isUseSkil = false;
    engine::Ref<engine::SkeletonAnimation> effect;

    void awake() override;
    void update() override;
    void onCollisionEnter(const engine::Collision2D& collision) override;
    void usingSkil() override;
    bool skillInUse() const override { return isUseSkil; }
};

}  // namespace canopy
