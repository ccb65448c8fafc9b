#pragma once
// Read-only resources by name under assets/Resources, without extension: "Data/map0001"
// finds Data/map0001.json (or .txt), "Sprites/Blocks/wood_srect" finds the .svg or .png.
// Names that would leave the Resources folder are refused.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    // Text resources are small JSON and line files; parsing one this large already costs
    // tens of megabytes.
    static constexpr std::uintmax_t kMaxTextBytes = 1u << 20;

    static std::filesystem::path root();
    static bool textExists(std::string_view name);
    // The text of a resource; nothing when it is missing, or (logged, naming the file) when it
    // is unreadable, not a regular file or larger than maxBytes.
    static std::optional<std::string> loadText(std::string_view name, std::uintmax_t maxBytes = kMaxTextBytes);
    static bool pictureExists(std::string_view name);
    static std::optional<std::filesystem::path> picturePath(std::string_view name);
    static std::optional<std::filesystem::path> textPath(std::string_view name);

    static bool isSafeName(std::string_view name);
};

}  // namespace engine
