#pragma once
// The event-analytics service: named events with parameters, written to the analytics log.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace canopy {

class Analytics {
public:
    using Value = std::variant<std::int64_t, std::string>;
    using Parameters = std::vector<std::pair<std::string, Value>>;
    static void logEvent(const std::string& name, const Parameters& parameters);
};

}  // namespace canopy
