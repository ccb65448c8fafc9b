/*
 * Resolves the private data folder and the assets folder on first request and keeps each in a
 * static, where an empty path means not chosen yet. A setter called before the first getter
 * therefore keeps the environment and the working directory from being consulted.
 */
#include "engine/core/DataPaths.h"

#include <cstdlib>

namespace engine {

std::filesystem::path DataPaths::data_;
std::filesystem::path DataPaths::assets_;

const std::filesystem::path& DataPaths::dataDir() {
    if (data_.empty()) {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
            data_ = std::filesystem::path(xdg) / "canopysling";
        else if (const char* home = std::getenv("HOME"); home && *home)
            data_ = std::filesystem::path(home) / ".local" / "share" / "canopysling";
        else
            data_ = std::filesystem::current_path() / "canopysling-data";
        // The error_code overload does not throw, so the path is returned even if the folder could
        // not be made.
        std::error_code ec;
        std::filesystem::create_directories(data_, ec);
    }
    return data_;
}

void DataPaths::setDataDir(const std::filesystem::path& dir) {
    data_ = dir;
    std::error_code ec;
    std::filesystem::create_directories(data_, ec);
}

const std::filesystem::path& DataPaths::assetsDir() {
    if (assets_.empty()) assets_ = std::filesystem::current_path() / "assets";
    return assets_;
}

void DataPaths::setAssetsDir(const std::filesystem::path& dir) { assets_ = dir; }

}  // namespace engine
