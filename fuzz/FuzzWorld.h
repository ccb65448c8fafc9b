#pragma once
// What every whole-game fuzz target needs: a private data folder of its own, the shipped
// assets, silence (the inputs are broken on purpose; FUZZ_VERBOSE=1 prints the game's
// messages) and a fresh world per input.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/DataPaths.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/manager/Adapter.h"

namespace canopy::fuzz {

inline std::filesystem::path& dataDir() {
    static std::filesystem::path dir;
    return dir;
}

// Once per process: a data folder under the temporary folder, removed at exit.
inline void setUp() {
    // Saves sync every file they write; in memory that costs nothing, on a disk it would
    // bound the target to a few dozen inputs a second.
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "canopy-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dataDir() = pattern;
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(dataDir(), error);
    });
    engine::DataPaths::setDataDir(dataDir());
    engine::DataPaths::setAssetsDir(CANOPY_SOURCE_ASSETS);
    engine::Log::setQuiet(true);
    // FUZZ_VERBOSE=1 shows what the game said about each input.
    engine::Log::setEchoErrors(std::getenv("FUZZ_VERBOSE") != nullptr);
}

// Every scene and object gone, clocks at zero, settings to be read again: a new process.
inline void resetWorld() {
    engine::SceneManager::reset();
    engine::Time::reset();
    engine::Input::reset();
    engine::GameLoop::reset();
    engine::SettingsStore::reload();
    Adapter::clearSent();
    engine::Log::clearErrors();
}

inline void writeFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A new process whose data folder holds nothing but `file`, made of the input's bytes.
inline void startWith(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir(), ec);
    writeFile(file, data, size);
    resetWorld();
}

// Stops the run with a message libFuzzer keeps beside the input that caused it.
[[noreturn]] inline void broken(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

}  // namespace canopy::fuzz
