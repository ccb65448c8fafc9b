#pragma once
// The JSON summary of a run (--report).
#include <string>

namespace canopy {

class RunReport {
public:
    static std::string build(std::uint64_t frames);
};

}  // namespace canopy
