// Stage files come from the map tool and from players' own files: any bytes must be refused
// with a message or built into a stage that plays. Each input is built in a headless stage
// scene and played for a little more than a second, past the iron lock and the start of play.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzWorld.h"
#include "game/manager/GameManager.h"
#include "game/scenes/StageScene.h"
#include "game/stage/StageFile.h"

namespace {
constexpr int kStage = 11;  // no tutorial opens on it
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    canopy::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace canopy;
    const auto file = fuzz::dataDir() / "stage.json";
    fuzz::writeFile(file, data, size);
    fuzz::resetWorld();
    registerStageScene();
    StageFile::setOverride(kStage, file.string());
    if (!GameManager::getInstance()) fuzz::broken("no game manager");
    GameManager::nowStageNumber = kStage;
    engine::SceneManager::loadNow("StageScene");
    for (int i = 0; i < 75; ++i) {
        engine::Input::beginFrame();
        engine::GameLoop::frame(1.0f / 60.0f);
    }
    // Nothing may outlive the input: the engine's own statics go first at exit.
    fuzz::resetWorld();
    return 0;
}
