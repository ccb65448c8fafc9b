#pragma once
// Where a line may break inside Thai text. Thai is written without spaces between words, so
// the word boundaries come from libthai's dictionary, opened the first time a Thai text needs
// breaking (runs that never show Thai do not load it).
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ThaiWordBreaks {
public:
    // The code-point offsets inside `text` (1 to size - 1) where a word ends, in order; none
    // when libthai or its dictionary is missing.
    static std::optional<std::vector<std::size_t>> between(const std::u32string& text);
    static bool isThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }
};

}  // namespace engine
