#pragma once
// Hashes of coupon codes: lower-case hex SHA-256 of salt + ":" + the normalised code, so the
// configuration never holds a code in the clear.
#include <string>

#include "engine/core/Sha256.h"

namespace canopy {

class CodeHash {
public:
    // Upper-case letters and digits only: "abcd-12 34" and "ABCD1234" are the same code.
    static std::string normalise(const std::string& code);
    static std::string ofCode(const std::string& salt, const std::string& code) {
        return engine::Sha256::hex(salt + ":" + normalise(code));
    }
};

}  // namespace canopy
