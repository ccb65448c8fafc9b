/*
 * Writes info and error lines to stderr and keeps the errors in a list.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

std::vector<std::string> Log::errors_;
bool Log::quiet_ = false;
bool Log::echoErrors_ = true;

void Log::info(std::string_view line) {
    if (quiet_) return;
    // The precision bounds the print, as a string_view need not end in a null.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void Log::error(std::string_view line) {
    errors_.emplace_back(line);
    if (echoErrors_) std::fprintf(stderr, "error: %.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace engine
