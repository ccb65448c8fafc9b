#pragma once
// A fresh data folder and world (from ProfileFixture) with the service modules' process-wide
// state reset: recorded system calls, the analytics line count, the configuration and the
// store's fault point. frames() runs headless frames of 1/60 s.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "game/platform/services/AnalyticsLog.h"
#include "game/platform/services/InappManager.h"
#include "game/platform/services/ServiceConfig.h"
#include "game/platform/services/SupportTools.h"
#include "tests/game/profile/ProfileFixture.h"

namespace canopy::testing {

class PlatformFixture : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        SupportTools::setSystem(SupportTools::recordingSystem());
        SupportTools::clearRecorded();
        AnalyticsLog::resetCount();
        ServiceConfig::reload();
        InappManager::faultPoint = nullptr;
    }
    void TearDown() override {
        InappManager::faultPoint = nullptr;
        ServiceConfig::reload();
        ProfileFixture::TearDown();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Input::beginFrame();
            engine::GameLoop::frame(1.0f / 60);
        }
    }
    static void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    // The analytics log's lines, oldest first.
    static std::vector<nlohmann::ordered_json> analyticsLines() {
        std::vector<nlohmann::ordered_json> out;
        std::ifstream in(AnalyticsLog::file());
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    }
    static std::vector<std::string> analyticsEvents(const std::string& service) {
        std::vector<std::string> out;
        for (const auto& l : analyticsLines())
            if (l["service"] == service) out.push_back(l["event"]);
        return out;
    }
};

}  // namespace canopy::testing
