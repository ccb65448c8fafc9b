/*
 * Maps sorting layer names to positions in one fixed list, compared exactly, case included.
 */
#include "engine/render/SortingLayers.h"

namespace engine {

const std::vector<std::string>& SortingLayers::names() {
    static const std::vector<std::string> layers = {"Background", "Default", "Objects",   "Monkey",
                                                    "Effect",     "Front",   "MonkeyExit"};
    return layers;
}

int SortingLayers::indexOf(std::string_view name) {
    const auto& n = names();
    for (std::size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    // Index of "Default" in the list; it must change if that entry moves.
    return 1;
}

}  // namespace engine
