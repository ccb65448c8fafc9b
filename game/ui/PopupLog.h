#pragma once
// Every pop-up the routers opened in this run, in order and across scenes, by the router's
// name for it ("PAUSE", "RESULT"). Runs and tests read it to see what the player was shown.
#include <string>
#include <string_view>
#include <vector>

namespace canopy {

class PopupLog {
public:
    static void record(std::string_view name) { entries_.emplace_back(name); }
    static const std::vector<std::string>& entries() { return entries_; }
    static void clear() { entries_.clear(); }

private:
    static inline std::vector<std::string> entries_;
};

}  // namespace canopy
