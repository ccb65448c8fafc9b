#pragma once
// The JSON summary of a run (--report).
#include <cstdint>
#include <string>

namespace engine {
struct FrameFigures;
}

namespace canopy {

class RunReport {
public:
    // `frameStats`, when given, adds the run's frame-time figures.
    static std::string build(std::uint64_t frames, const engine::FrameFigures* frameStats = nullptr);
};

}  // namespace canopy
