/*
 * Puts the process-wide engine and game state back to a known start around an in-process test.
 * openTestWorld and closeTestWorld work as a pair: the path the first returns is the one the
 * second deletes. tapAt drives the game loop itself, so a world has to be open before it is used.
 */
#include "TestWorld.h"

#include <gtest/gtest.h>

#include "engine/core/DataPaths.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/manager/Adapter.h"
#include "game/replay/ReplaySession.h"
#include "game/stage/StageFile.h"
#include "tests/TempFolder.h"

namespace canopy::testing {

std::filesystem::path openTestWorld(const std::string& prefix) {
    engine::SceneManager::reset();
    engine::Time::reset();
    engine::Input::reset();
    engine::Log::clearErrors();
    engine::Log::setQuiet(true);
    engine::Random::seed(1);
    // The first stage built in the test is the run's first play: it takes seed 1.
    ReplaySession::reset();
    Adapter::clearSent();
    std::filesystem::path dir = makeTestFolder(prefix);
    engine::DataPaths::setAssetsDir(CANOPY_SOURCE_ASSETS);
    // Set ahead of the settings reload, so that whatever the reload finds through DataPaths
    // belongs to this test's folder.
    engine::DataPaths::setDataDir(dir / "data");
    engine::SettingsStore::reload();
    return dir;
}

void closeTestWorld(const std::filesystem::path& dir) {
    engine::SceneManager::reset();
    engine::Time::reset();
    engine::Input::reset();
    engine::GameLoop::reset();
    StageFile::setOverride(0, "");
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing, so a folder that
    // cannot be removed does not fail the test.
    std::filesystem::remove_all(dir, ec);
}

// One tap moves the game on by two frames, 2/60 s in all.
void tapAt(engine::Vec2 at) {
    engine::Input::beginFrame();
    engine::Input::injectPointerDown(at);
    engine::GameLoop::frame(1.0f / 60);
    engine::Input::beginFrame();
    engine::Input::injectPointerUp(at);
    engine::GameLoop::frame(1.0f / 60);
}

}  // namespace canopy::testing
