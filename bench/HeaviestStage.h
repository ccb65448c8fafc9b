/*
 * Scans the source assets' data folder on each call and returns the number of the map file whose
 * top-level JSON array is longest, or 1 if none has entries.
 */
#pragma once
// The shipped stage with the most records: the one the benchmarks measure.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace canopy::bench {

inline int heaviestStage() {
    namespace fs = std::filesystem;
    int best = 1;
    std::size_t most = 0;
    for (const auto& e : fs::directory_iterator(fs::path(CANOPY_SOURCE_ASSETS) / "Resources/Data")) {
        std::string n = e.path().filename().string();
        if (n.rfind("map", 0) != 0 || e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        auto j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_array() && j.size() > most) {
            most = j.size();
            // Characters 3 to 6 hold the number: map0012.json gives 12.
            best = std::stoi(n.substr(3, 4));
        }
    }
    return best;
}

}  // namespace canopy::bench
