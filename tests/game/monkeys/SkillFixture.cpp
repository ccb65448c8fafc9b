/*
 * Stages short monkey throws for the skill tests. The paths begin in load, which writes the stage
 * as record text, plays it in and returns the first monkey once it is in SHOT. From there flight
 * goes through pointer input and may tap on the way, while launched skips the band and calls thow
 * directly. The helpers work on the active scene at the time of the call, so a stage has to be
 * loaded first.
 */
#include "tests/game/monkeys/SkillFixture.h"

#include "engine/core/SceneManager.h"
#include "game/manager/GameData.h"
#include "game/manager/StageManager.h"
#include "game/monkeys/SubCercopithecus.h"
#include "game/objects/Brick.h"
#include "game/objects/ShootingTree.h"

namespace canopy::testing {

using engine::SceneManager;

Monkey& SkillFixture::load(MonkeyType type, const std::string& extra, int monkeys) {
    std::string records = rec("GroundObject", 26, 0, -4.55f);
    append(records, rec("ShootingTree", 0, -7, -3.8f));
    for (int i = 0; i < monkeys; ++i)
        append(records, rec("Monkey", static_cast<int>(type), -8.0f - 0.85f * static_cast<float>(i), -3.35f));
    loadStage(stageText({records, rec("TargetObject", 0, 8.5f, -3.45f), extra}));
    auto* stage = StageManager::getInstance();
    // Both waits use EXPECT because ASSERT returns void, which a function returning a reference
    // cannot do. After a timeout the code therefore carries on.
    EXPECT_TRUE(runUntil([&] { return stage && stage->getState() == StageManager::StageState::PLAY; }, 120));
    EXPECT_TRUE(runUntil([&] { return tree().getMonkey(0)->getState() == Monkey::MonkeyState::SHOT; }, 60));
    return *tree().getMonkey(0);
}

ShootingTree& SkillFixture::tree() { return *SceneManager::active().findObjectOfType<ShootingTree>(); }

void SkillFixture::tap() {
    pointerDown({0, 3});
    pointerUp({0, 3});
}

std::optional<engine::Vec2> SkillFixture::flight(MonkeyType type, engine::Vec2 pull, int tapAfter,
                                                 const std::string& extra) {
    Monkey& m = load(type, extra);
    throwBy(pull);
    if (tapAfter >= 0) {
        frames(tapAfter);
        tap();
    }
    // The wait's result is dropped, so callers check the returned optional themselves.
    runUntil([&] { return m.getState() != Monkey::MonkeyState::THOW; }, 600);
    return m.record().firstContact;
}

Monkey& SkillFixture::launched(MonkeyType type, engine::Vec2 velocity) {
    Monkey& m = load(type);
    m.thow({velocity.x, velocity.y, 0});
    frames(8);  // past the first tenth of a second, when its collider comes on
    return m;
}

engine::GameObject& SkillFixture::crate(engine::Vec2 at) {
    GameData* data = GameData::getInstance();
    auto& o = SceneManager::active().instantiate(data->WoodObjects[static_cast<std::size_t>(Shape::Square)], at);
    o.getComponent<Brick>()->onColliderAndRigidbody();
    return o;
}

int SkillFixture::splits() const {
    // Passing true counts switched-off children too, so the number stays at 2 after both have
    // left.
    return static_cast<int>(SceneManager::active().findObjectsOfType<SubCercopithecus>(true).size());
}

}  // namespace canopy::testing
