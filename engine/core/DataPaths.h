#pragma once
// Where files live: the private data folder (profile, settings, service data) and the
// project's data folder (assets/, holding the read-only Resources).
#include <filesystem>

namespace engine {

class DataPaths {
public:
    // The private data folder: --data-dir, else $XDG_DATA_HOME/canopysling, else
    // ~/.local/share/canopysling. Created on first use.
    static const std::filesystem::path& dataDir();
    static void setDataDir(const std::filesystem::path& dir);
    // The project data folder (assets/); Resources live in its "Resources" subfolder.
    static const std::filesystem::path& assetsDir();
    static void setAssetsDir(const std::filesystem::path& dir);

private:
    static std::filesystem::path data_;
    static std::filesystem::path assets_;
};

}  // namespace engine
