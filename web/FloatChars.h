#pragma once
// The browser build's C++ library has std::from_chars and std::to_chars for integers only.
// These give the same results for floating point: the shortest text that reads back to the
// same value, in fixed or scientific form, whichever is shorter (fixed on a tie), as
// std::to_chars writes it; and reading with the C library's correctly rounded strtod.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace web {

// Shortest round-trip text of `v` (finite), as std::to_chars(first, last, v) without a format.
template <typename T>
std::string shortestText(T v) {
    constexpr int maxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    char sci[48];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(v));
        const T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(sci, nullptr))
                                                  : static_cast<T>(std::strtod(sci, nullptr));
        if (back == v) break;
    }
    // sci is [-]d[.ddd]e±XX: take its sign, digits and exponent apart.
    std::string s(sci);
    std::string sign;
    if (s[0] == '-') sign = "-", s.erase(0, 1);
    const std::size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    const int exponent = std::atoi(s.c_str() + e + 1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    // Scientific: at least two exponent digits, as printf writes them.
    std::string scientific = sign + mantissa + s.substr(e);
    // Fixed: the same digits with the point moved.
    std::string fixed;
    const int n = static_cast<int>(digits.size());
    if (exponent >= n - 1) {
        fixed = digits + std::string(static_cast<std::size_t>(exponent - (n - 1)), '0');
    } else if (exponent >= 0) {
        fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<std::size_t>(exponent + 1));
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    fixed = sign + fixed;
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

// Reads all of `text` as a number (as std::from_chars with chars_format::general: no leading
// '+', no white space, no hex); false when it is not one or does not fit.
inline bool readDouble(std::string_view text, double& out) {
    if (text.empty() || text[0] == '+' || text[0] == ' ') return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = v;
    return true;
}

}  // namespace web
