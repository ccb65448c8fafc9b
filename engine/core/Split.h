#pragma once
// Text cut at every `sep`: "a|b" gives {"a", "b"}, "a|" gives {"a", ""}, "" gives {""}, so the
// pieces joined with `sep` are the text again.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::vector<std::string> split(std::string_view text, char sep);

}  // namespace engine
