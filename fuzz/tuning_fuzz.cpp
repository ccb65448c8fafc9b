// tuning.json can be replaced by anyone who can write to the game's folder: any bytes must be
// refused with a message or give templates that build and simulate without tripping the
// physics. Every template of an accepted file is built, switched to a live body and stepped.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "fuzz/FuzzWorld.h"
#include "game/content/GameContent.h"
#include "game/manager/GameData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    canopy::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace canopy;
    fuzz::resetWorld();
    GameData tuning;
    std::string problem;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!content::applyTuningText(tuning, text, "tuning.json", problem)) {
        if (problem.rfind("tuning.json: ", 0) != 0) fuzz::broken("a refusal that does not name the file: " + problem);
        return 0;
    }

    engine::Scene& scene = engine::SceneManager::active();
    float x = -20;
    auto build = [&](const engine::Prefab& prefab) {
        if (!prefab) return;
        engine::GameObject& o = scene.instantiate(prefab, {x, 0, 0}, 15);
        x += 3;
        for (auto* body : o.getComponentsInChildren<engine::Rigidbody2D>(true)) body->setKinematic(false);
        for (auto* collider : o.getComponentsInChildren<engine::Collider2D>(true)) collider->setEnabled(true);
    };
    for (const auto* table : {&tuning.IceObjects, &tuning.WoodObjects, &tuning.stoneObjects, &tuning.IronObjects,
                              &tuning.groundObjects, &tuning.monkeyObject, &tuning.targetObjects})
        for (const auto& prefab : *table) build(prefab);
    build(tuning.ReflectionObject);
    build(tuning.bonusObject);
    for (int i = 0; i < 10; ++i) engine::GameLoop::frame(1.0f / 60.0f);
    // Nothing may outlive the input: the engine's own statics go first at exit.
    fuzz::resetWorld();
    return 0;
}
