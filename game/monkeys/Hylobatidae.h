#pragma once
// The gibbon: carries a rock, and its skill drops it straight down.
#include "game/monkeys/Monkey.h"

namespace canopy {

class Hylobatidae : public Monkey {
public:
    engine::Ref<engine::GameObject> rock;
    float rockGravitySpeed = 6;
    bool isUseSkil = false;

    void awake() override;
    void start() override;
    void onCollisionEnter(const engine::Collision2D& collision) override;
    void usingSkil() override;
    bool skillInUse() const override { return isUseSkil; }
    bool getIsUseSkil() const { return isUseSkil; }

private:
    engine::Sequence throwRock();
};

}  // namespace canopy
