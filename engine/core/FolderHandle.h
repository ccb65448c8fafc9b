#pragma once
// An open folder to make, replace and delete files in by name, so what is written lands in
// that folder and nowhere else. Inside the private data folder every step of the way down is
// opened without following symbolic links: a link planted there in place of a folder is
// refused, never written through. Outside it (a folder named on the command line) the path is
// taken as given, links and all, since the player chose it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FolderHandle {
public:
    // Opens `folder`, making it and the folders above it when `create` is set. Nothing (with
    // `error` naming the folder and the problem) when it cannot be opened as a folder.
    static std::optional<FolderHandle> open(const std::filesystem::path& folder, bool create, std::string& error);

    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    ~FolderHandle();

    int fd() const { return fd_; }
    const std::filesystem::path& path() const { return path_; }

    // What sits at `name` in the folder, a link seen as a link.
    enum class Kind { Missing, File, Link, Folder, Other };
    Kind kindOf(const std::string& name) const;
    // "is a symbolic link", "is a folder", "is not a regular file (a device, pipe or socket)":
    // why something of that kind cannot be taken for a file.
    static const char* whyNotAFile(Kind kind);
    // The names of the regular files in the folder; links and everything else left out.
    std::vector<std::string> files() const;
    // Deletes `name` when it is a regular file (never a link or what one points to).
    bool removeFile(const std::string& name) const;
    // Makes the folder's entries (a rename, a new file) last through a power cut.
    void sync() const;

    // True when `path` lies inside the private data folder; `below` gets its path from there.
    static bool insideDataFolder(const std::filesystem::path& path, std::filesystem::path& below);

private:
    FolderHandle(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
    int fd_ = -1;
    std::filesystem::path path_;
};

}  // namespace engine
