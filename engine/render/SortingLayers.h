#pragma once
// Named sorting layers, drawn in this order (later on top). Unknown names sort as "Default".
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    static const std::vector<std::string>& names();
    static int indexOf(std::string_view name);
};

}  // namespace engine
