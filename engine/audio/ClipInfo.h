#pragma once
// What can be learnt about a sound clip without a device: where its file is and, for WAV
// (PCM header), its length in seconds.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class ClipInfo {
public:
    static std::optional<std::filesystem::path> path(const std::string& clip);
    // Seconds of sound; nothing for formats whose length the header does not tell (Ogg).
    static std::optional<double> duration(const std::string& clip);
    static std::optional<double> wavDuration(const std::filesystem::path& file);
};

}  // namespace engine
