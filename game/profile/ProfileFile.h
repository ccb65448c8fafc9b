#pragma once
// Where the profile lives and how it is written and read back: <data folder>/Save/
// playerInfomation.json, replaced atomically at each save; the file each save replaces is
// kept as playerInfomation.json.bak, the copy a later unreadable profile falls back to; an
// unreadable file is moved aside, never deleted.
#include <filesystem>
#include <optional>
#include <string>

namespace canopy {

class ProfileFile {
public:
    static std::filesystem::path folder();
    static std::filesystem::path file();
    static std::filesystem::path backup();

    // Replaces the profile with `text`; false (old file untouched) with `error` when that fails.
    static bool write(const std::string& text, std::string& error);
    // The text of `which` (the profile or its backup); nothing, with `problem` (not naming the
    // file), when it cannot be read.
    static std::optional<std::string> read(const std::filesystem::path& which, std::string& problem);
    // Moves an unreadable `which` aside and logs where; nothing when even that failed.
    static std::optional<std::filesystem::path> keepAside(const std::filesystem::path& which,
                                                          const std::string& problem);
};

}  // namespace canopy
