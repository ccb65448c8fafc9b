#pragma once
// Reads a whole file that may come from anywhere (a player's folder, a command-line path, a
// damaged disk) without letting it take the game down: only regular files, never more than a
// cap chosen by the caller. The size is checked before reading and again while reading, so a
// file that grows, or a device that never ends, stops at the cap.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class BoundedFile {
public:
    // The file's bytes; nothing when it is missing or unreadable, is not a regular file (a
    // folder, FIFO or device), or holds more than maxBytes. `error` then reads
    // "<file>: <problem>".
    static std::optional<std::string> read(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                           std::string& error);
    // "640 KB", "8 MB", "512 bytes": how a cap reads in a message.
    static std::string sizeText(std::uintmax_t bytes);
};

}  // namespace engine
