#pragma once
// What can be learnt about a sound clip without a device: where its file is and its length in
// seconds, from the WAV header or from an Ogg Vorbis file's sample rate and last granule.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class ClipInfo {
public:
    static std::optional<std::filesystem::path> path(const std::string& clip);
    // Seconds of sound; nothing when the file cannot be read as WAV or Ogg Vorbis.
    static std::optional<double> duration(const std::string& clip);
    static std::optional<double> wavDuration(const std::filesystem::path& file);
    static std::optional<double> oggDuration(const std::filesystem::path& file);
};

}  // namespace engine
