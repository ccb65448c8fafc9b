/*
 * Turns a resource name without extension into a file below the Resources folder by trying a fixed
 * list of extensions. Names that isSafeName refuses are treated like missing files.
 */
#include "engine/core/Resources.h"

#include "engine/core/BoundedFile.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

fs::path Resources::root() { return DataPaths::assetsDir() / "Resources"; }

bool Resources::isSafeName(std::string_view name) {
    // Joining an absolute path would replace the root instead of extending it.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    fs::path p{std::string(name)};
    for (const auto& part : p)
        if (part == ".." || part == ".") return false;
    return true;
}

namespace {
std::optional<fs::path> findWith(std::string_view name, std::initializer_list<const char*> exts) {
    if (!Resources::isSafeName(name)) return std::nullopt;
    fs::path base = Resources::root() / std::string(name);
    std::error_code ec;
    for (const char* e : exts) {
        fs::path p = base;
        // Appends to the text without a separator and keeps earlier dots: "level.1" becomes
        // "level.1.json".
        p += e;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}
}  // namespace

std::optional<fs::path> Resources::textPath(std::string_view name) {
    // The order decides: with both a .json and a .txt present, the .json wins.
    return findWith(name, {".json", ".txt", ".bytes"});
}

std::optional<fs::path> Resources::picturePath(std::string_view name) { return findWith(name, {".svg", ".png"}); }

bool Resources::textExists(std::string_view name) { return textPath(name).has_value(); }

bool Resources::pictureExists(std::string_view name) { return picturePath(name).has_value(); }

std::optional<std::string> Resources::loadText(std::string_view name, std::uintmax_t maxBytes) {
    auto p = textPath(name);
    if (!p) return std::nullopt;
    std::string error;
    auto text = BoundedFile::read(*p, maxBytes, error);
    // A missing name returns quietly above; only a failed read is logged.
    if (!text) Log::error(error);
    return text;
}

}  // namespace engine
