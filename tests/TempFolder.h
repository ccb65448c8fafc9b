#pragma once
// Folders of the running test's own under the system's temporary folder. The name holds the
// prefix, the test's name and six random characters (mkdtemp), so the same test run twice at
// once (two build folders, two checkouts on one machine) never shares or removes the other's
// files.
#include <filesystem>
#include <string>

namespace canopy::testing {

// Makes a new empty folder; the caller removes it.
std::filesystem::path makeTestFolder(const std::string& prefix);

// A folder made as above and removed with everything in it when the object goes.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix) : path_(makeTestFolder(prefix)) {}
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace canopy::testing
