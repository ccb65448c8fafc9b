#pragma once
// SHA-256 of a byte string, as lower-case hex. Small inputs only are hashed here (coupon
// codes), so one call does the whole message; having it here spares every start loading a
// crypto library for it.
#include <string>
#include <string_view>

namespace engine {

class Sha256 {
public:
    static std::string hex(std::string_view bytes);
};

}  // namespace engine
