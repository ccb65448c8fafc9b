#include "game/platform/services/Analytics.h"

#include "game/platform/services/AnalyticsLog.h"

namespace canopy {

void Analytics::logEvent(const std::string& name, const Parameters& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) std::visit([&](const auto& v) { params[key] = v; }, value);
    AnalyticsLog::append("analytics", name, params);
}

}  // namespace canopy
