#include "app/Application.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/CommandLine.h"
#include "app/RunReport.h"
#include "app/SandboxScene.h"
#include "app/StageRun.h"
#include "app/TrialServer.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/DataFolderLock.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/replay/ScriptRunner.h"

namespace canopy {

namespace {
std::filesystem::path defaultAssets() {
    std::filesystem::path built = CANOPY_SOURCE_ASSETS;
    std::error_code ec;
    // The error_code form reports a missing or unreadable folder as false instead of throwing,
    // which matters because this runs outside the try block in run.
    if (std::filesystem::is_directory(built / "Resources", ec)) return built;
    return std::filesystem::current_path() / "assets";
}
}  // namespace

int Application::run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = CommandLine::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "canopysling: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(CommandLine::helpText().c_str(), stdout);
        return 0;
    }
    if (options->trials) return TrialServer::run(args, *options);
    return play(*options);
}

int Application::play(const Options& options, ScriptBranch* branch) {
    engine::DataPaths::setAssetsDir(options.assetsDir.empty() ? defaultAssets()
                                                              : std::filesystem::path(options.assetsDir));
    if (!options.dataDir.empty()) engine::DataPaths::setDataDir(options.dataDir);
    // One game at a time on a data folder; with the lock held, every temporary file there is
    // a leftover of a write that a kill cut short.
    std::string lockError;
    if (!engine::DataFolderLock::acquire(lockError)) {
        std::fprintf(stderr, "canopysling: %s\n", lockError.c_str());
        return 2;
    }
    engine::AtomicFile::removeLeftovers(engine::DataPaths::dataDir());
    // Without --seed every run draws its own numbers (its own wind, its own exit jumps); the
    // report tells the seed, so such a run can be played again.
    engine::Random::seed(options.seed ? *options.seed : engine::Random::freshSeed());
    try {
        registerSandboxScene();
        return StageRun::run(options, branch);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "canopysling: internal error: %s\n", e.what());
        return 1;
    }
}

}  // namespace canopy
