#include "game/platform/services/Analytics.h"

#include "game/platform/services/AnalyticsLog.h"

namespace canopy {

void Analytics::logEvent(const std::string& name, const Parameters& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // Not a structured binding: clang 14 (the fuzz build) cannot capture one in a lambda.
    for (const auto& entry : parameters) std::visit([&](const auto& v) { params[entry.first] = v; }, entry.second);
    AnalyticsLog::append("analytics", name, params);
}

}  // namespace canopy
