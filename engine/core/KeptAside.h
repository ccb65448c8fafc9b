#pragma once
// Moves a file the game cannot read out of its way without losing it: "<file>.unreadable-
// <UTC time>", with "-2", "-3", ... when that name is taken, so no kept copy ever replaces an
// earlier one.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class KeptAside {
public:
    // The name it was moved to; nothing (with `error` saying why) when it could not be moved.
    static std::optional<std::filesystem::path> move(const std::filesystem::path& file, std::string& error);
    static constexpr const char* kMarker = ".unreadable-";
};

}  // namespace engine
