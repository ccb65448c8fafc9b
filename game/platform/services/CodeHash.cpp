/*
 * Reduces a typed coupon code to the single form that gets hashed.
 */
#include "game/platform/services/CodeHash.h"

#include <cctype>

namespace canopy {

std::string CodeHash::normalise(const std::string& code) {
    std::string out;
    // Bytes are read as unsigned because std::isalnum is undefined for negative values.
    for (unsigned char c : code)
        if (std::isalnum(c)) out.push_back(static_cast<char>(std::toupper(c)));
    return out;
}

}  // namespace canopy
