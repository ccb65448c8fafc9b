#pragma once
// The lemur: its skill spins its striped tail for half a second, batting away what it touches.
#include "game/monkeys/Monkey.h"

namespace engine {
class BoxCollider2D;
}

namespace canopy {

class Lemur : public Monkey {
public:
    engine::Ref<engine::BoxCollider2D> tail;
    float skilTime = 0;
    float power = 3;

    void awake() override;
    void update() override;
    void onTriggerEnter(engine::Collider2D& other) override;
    void usingSkil() override;
    // The lemur keeps its skill look once the skill is spent.
    bool skillInUse() const override { return skillSpent(); }

private:
    engine::Sequence skillEnding();
};

}  // namespace canopy
