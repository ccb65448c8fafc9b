#pragma once
// A fresh private data folder, settings store, scene set and clock for every test, so each
// test starts as a first run unless it writes a profile first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/core/DataPaths.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "game/manager/Adapter.h"
#include "game/manager/GameManager.h"
#include "game/platform/ConstantData.h"
#include "game/platform/Util.h"
#include "game/profile/PlayerInfo.h"

namespace canopy::testing {

class ProfileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "canopy-profile-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        engine::DataPaths::setDataDir(dir_);
        engine::DataPaths::setAssetsDir(CANOPY_SOURCE_ASSETS);
        engine::SettingsStore::reload();
        resetWorld();
        engine::Log::clearErrors();
        engine::Log::setQuiet(true);
        Util::setLanguageOverride("en");
        engine::AtomicFile::beforeReplace = nullptr;
        GameManager::nowStageNumber = 0;
    }
    void TearDown() override {
        resetWorld();
        engine::AtomicFile::beforeReplace = nullptr;
        Util::setLanguageOverride(std::nullopt);
        engine::SettingsStore::reload();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    static void resetWorld() {
        engine::SceneManager::reset();
        engine::Time::reset();
        engine::GameLoop::reset();
        Adapter::clearSent();
    }

    // Starts the game again over the same data folder, as a new process would.
    PlayerInfo& restart() {
        resetWorld();
        engine::SettingsStore::reload();
        return profile();
    }

    PlayerInfo& profile() {
        PlayerInfo* p = PlayerInfo::getInstance();
        EXPECT_NE(p, nullptr);
        return *p;
    }

    static std::filesystem::path file() { return PlayerInfo::saveFile(); }

    static std::string readText(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    static void writeText(const std::filesystem::path& p, const std::string& text) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    // A profile file made of the given (type, data1, data2) records; "-" stands for null.
    static std::string recordsText(const std::vector<std::vector<std::string>>& records) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& r : records) {
            nlohmann::ordered_json o;
            o["dataType"] = r.at(0);
            o["data1"] = r.at(1) == "-" ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(r.at(1));
            o["data2"] = r.size() < 3 || r[2] == "-" ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(r[2]);
            list.push_back(o);
        }
        return list.dump();
    }
    static void writeRecords(const std::vector<std::vector<std::string>>& records) {
        writeText(file(), recordsText(records));
    }

    // The data1 of the first record of `type` in the written profile.
    static std::string savedValue(const std::string& type) {
        auto j = nlohmann::json::parse(readText(file()));
        for (const auto& r : j)
            if (r["dataType"] == type) return r["data1"].is_null() ? "<null>" : r["data1"].get<std::string>();
        return "<missing>";
    }
    // 0 when the file carries no version (a hand-written test file).
    static long savedVersion() {
        const std::string v = savedValue("saveVersionCode");
        return v == "<missing>" ? 0 : std::stol(v);
    }

    // Files kept aside as unreadable (the profile's and its backup's).
    std::vector<std::filesystem::path> keptAside() const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(dir_ / "Save"))
            if (e.path().filename().string().find(".unreadable-") != std::string::npos) out.push_back(e.path());
        return out;
    }

    std::filesystem::path dir_;
};

}  // namespace canopy::testing
