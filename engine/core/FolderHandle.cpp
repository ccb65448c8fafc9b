/*
 * Reaches a folder by descriptor and then works on its entries relative to that descriptor, so a
 * later change to the path above cannot redirect them. Opening first decides whether the path lies
 * in the data folder; if so, it starts at that folder and descends one part at a time, refusing
 * links, otherwise it opens the whole path at once. The object owns the resulting descriptor,
 * which the listing, checking, deleting and syncing calls share.
 */
#include "engine/core/FolderHandle.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/DataPaths.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Works on the text of the path alone: links are not resolved, so they stay in place for the walk
// in open() to meet.
fs::path normalised(const fs::path& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    return (ec ? p : a).lexically_normal();
}

int openFolderAt(int at, const char* name, bool followLinks) {
    return ::openat(at, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
}

}  // namespace

bool FolderHandle::insideDataFolder(const fs::path& path, fs::path& below) {
    const fs::path root = normalised(DataPaths::dataDir());
    const fs::path p = normalised(path);
    auto r = root.begin(), q = p.begin();
    // Compares whole parts, not characters, so /a/database is not taken to be inside /a/data. The
    // empty test skips the last part that a trailing slash leaves on the root.
    for (; r != root.end() && !r->empty(); ++r, ++q)
        if (q == p.end() || *q != *r) return false;
    below.clear();
    for (; q != p.end(); ++q)
        if (!q->empty()) below /= *q;
    return true;
}

std::optional<FolderHandle> FolderHandle::open(const fs::path& folder, bool create, std::string& error) {
    auto fail = [&](const fs::path& where, const std::string& what) {
        error = where.string() + ": " + what;
        return std::nullopt;
    };
    fs::path below;
    fs::path start = folder.empty() ? fs::path(".") : folder;
    if (FolderHandle::insideDataFolder(folder, below)) {
        start = DataPaths::dataDir();
    } else {
        below.clear();
    }
    std::error_code ec;
    // The error code is not looked at because a folder that could not be made fails to open on the
    // next line, which reports it.
    if (create) fs::create_directories(start, ec);
    // Links are followed up to and including the starting folder; only the parts below it are held
    // to the no-link rule.
    int fd = openFolderAt(AT_FDCWD, start.c_str(), true);
    if (fd < 0) return fail(start, std::string("cannot be opened as a folder (") + std::strerror(errno) + ")");
    fs::path reached = start;
    for (const fs::path& part : below) {
        reached /= part;
        if (part == ".") continue;
        // O_NOFOLLOW does not stop "..", which would climb out of the folder just opened.
        if (part == "..") {
            ::close(fd);
            return fail(reached, "leads out of the data folder");
        }
        int next = openFolderAt(fd, part.c_str(), false);
        if (next < 0 && errno == ENOENT && create) {
            // EEXIST means something took the name since the open failed; the second open still
            // refuses it if it is a link.
            if (::mkdirat(fd, part.c_str(), 0755) != 0 && errno != EEXIST) {
                const int saved = errno;
                ::close(fd);
                return fail(reached, std::string("cannot be made (") + std::strerror(saved) + ")");
            }
            next = openFolderAt(fd, part.c_str(), false);
        }
        if (next < 0) {
            // Keeps the open's errno, since fstatat and close may overwrite it. The link test
            // comes before ENOTDIR because opening a link with these flags can report that code
            // too.
            const int saved = errno;
            struct stat st {};
            const bool isLink = ::fstatat(fd, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
            ::close(fd);
            if (isLink) return fail(reached, "is a symbolic link, not a folder; nothing is written through it");
            if (saved == ENOTDIR) return fail(reached, "is not a folder");
            return fail(reached, std::string("cannot be opened as a folder (") + std::strerror(saved) + ")");
        }
        ::close(fd);
        fd = next;
    }
    return FolderHandle(fd, folder);
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
    // -1 marks the source as empty, so its destructor does not close the descriptor that moved
    // here.
    other.fd_ = -1;
}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

FolderHandle::~FolderHandle() {
    if (fd_ >= 0) ::close(fd_);
}

FolderHandle::Kind FolderHandle::kindOf(const std::string& name) const {
    struct stat st {};
    if (::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Kind::Missing;
    if (S_ISREG(st.st_mode)) return Kind::File;
    if (S_ISLNK(st.st_mode)) return Kind::Link;
    if (S_ISDIR(st.st_mode)) return Kind::Folder;
    return Kind::Other;
}

const char* FolderHandle::whyNotAFile(Kind kind) {
    switch (kind) {
        case Kind::Link:
            return "is a symbolic link";
        case Kind::Folder:
            return "is a folder";
        case Kind::Other:
            return "is not a regular file (a device, pipe or socket)";
        case Kind::Missing:
        case Kind::File:
            break;
    }
    return "is not a file";
}

std::vector<std::string> FolderHandle::files() const {
    std::vector<std::string> out;
    // A second descriptor: reading the entries moves its position, and closedir closes it.
    int dup = openFolderAt(fd_, ".", false);
    if (dup < 0) return out;
    DIR* dir = ::fdopendir(dup);
    if (!dir) {
        ::close(dup);
        return out;
    }
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        // Some file systems leave the entry type unknown; only then is the extra lookup paid for.
        if (e->d_type == DT_REG || (e->d_type == DT_UNKNOWN && kindOf(name) == Kind::File)) out.push_back(name);
    }
    ::closedir(dir);
    return out;
}

bool FolderHandle::removeFile(const std::string& name) const {
    // A slash would let the name reach into another folder, so only direct entries are accepted.
    if (name.find('/') != std::string::npos || kindOf(name) != Kind::File) return false;
    return ::unlinkat(fd_, name.c_str(), 0) == 0;
}

void FolderHandle::sync() const { ::fsync(fd_); }

}  // namespace engine
