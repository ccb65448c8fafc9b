/*
 * Cuts a text in one left-to-right scan and copies each piece, so the result does not depend on
 * the text staying alive.
 */
#include "engine/core/Split.h"

namespace engine {

std::vector<std::string> split(std::string_view text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t p = text.find(sep, start);
        out.emplace_back(text.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
        if (p == std::string_view::npos) break;
        // After a trailing separator this equals the text's size, which substr() accepts and turns
        // into the last, empty piece.
        start = p + 1;
    }
    return out;
}

}  // namespace engine
