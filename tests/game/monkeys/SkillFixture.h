#pragma once
// A floor, the launcher, one monkey of a chosen species and a target far off, played headless:
// throws through the pointer path, taps in flight, and blocks dropped where a test wants them.
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"
#include "game/manager/Enums.h"
#include "game/monkeys/Monkey.h"
#include "tests/game/stage/StageFixture.h"

namespace canopy {
class ShootingTree;
}

namespace canopy::testing {

class SkillFixture : public StageFixture {
protected:
    // Loads the stage (with the records of `extra`, comma-separated) and waits until the monkey
    // sits in the band.
    Monkey& load(MonkeyType type, const std::string& extra = "", int monkeys = 1);
    ShootingTree& tree();
    // A tap in flight, away from the band and the interface.
    void tap();
    // Throws by `pull` and taps `tapAfter` frames after the release (never when negative); runs
    // until the monkey's first contact. Returns where that was.
    std::optional<engine::Vec2> flight(MonkeyType type, engine::Vec2 pull, int tapAfter, const std::string& extra = "");
    // A monkey launched by hand with `velocity`, its collider just on.
    Monkey& launched(MonkeyType type, engine::Vec2 velocity);
    // A light wooden square with physics on, at `at`.
    engine::GameObject& crate(engine::Vec2 at);
    int splits() const;
};

}  // namespace canopy::testing
