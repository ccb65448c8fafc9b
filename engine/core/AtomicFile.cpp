/*
 * Replaces a file as a whole: new content goes into a temporary file in the target's folder and is
 * renamed over the target once complete, so a reader sees the old content or the new, not a mix.
 * The order is open, any number of appends, then commit; a writer dropped before a successful
 * commit removes its temporary file. Both the making and the rename go through the folder handle
 * the writer holds. A separate sweep deletes temporary files that earlier runs left behind.
 */
#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#ifdef __EMSCRIPTEN__
#include "web/PersistentData.h"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string withErrno(const std::string& what, int err) { return what + " (" + std::strerror(err) + ")"; }

// Returns false so that a caller can report and fail in one statement; a null `error` drops the
// message.
bool setError(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

// A name no other write uses: this process's id and a count of its writes.
std::string temporaryName(const std::string& target) {
    // Atomic, so writers on different threads get different numbers. For "save.json" in process
    // 412 the first name is "save.json.tmp-412-1", a form isTemporary() has to keep recognising.
    static std::atomic<unsigned long> count{0};
    return target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++count);
}

}  // namespace

std::optional<AtomicFile::Writer> AtomicFile::Writer::open(const fs::path& target, Durability durability,
                                                           std::string* error) {
    std::string why;
    auto folder = FolderHandle::open(target.parent_path(), true, why);
    if (!folder) {
        setError(error, why);
        return std::nullopt;
    }
    const std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..") {
        setError(error, target.string() + ": not a file name");
        return std::nullopt;
    }
    const FolderHandle::Kind kind = folder->kindOf(name);
    // A Synced write accepts only a free name or an existing file, while a Cache write also
    // replaces anything else that is not a folder.
    const bool replaceable = kind == FolderHandle::Kind::Missing || kind == FolderHandle::Kind::File ||
                             (durability == Durability::Cache && kind != FolderHandle::Kind::Folder);
    if (!replaceable) {
        setError(error,
                 target.string() + ": " + FolderHandle::whyNotAFile(kind) + ", not a file; it was left as it is");
        return std::nullopt;
    }
    // A leftover of the same name (an earlier process with this id) is never reused.
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string temp = temporaryName(name);
        // O_EXCL makes the call fail with EEXIST if the name is taken, even by a link. Only that
        // error is worth another try, since the next attempt has a new count.
        int fd = ::openat(folder->fd(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return Writer(std::move(*folder), target, std::move(temp), fd, durability);
        if (errno != EEXIST) {
            setError(error, withErrno((target.parent_path() / temp).string() + ": cannot be made", errno));
            return std::nullopt;
        }
    }
    setError(error, target.string() + ": no free temporary name beside it");
    return std::nullopt;
}

AtomicFile::Writer::Writer(Writer&& other) noexcept
    : folder_(std::move(other.folder_)),
      target_(std::move(other.target_)),
      temp_(std::move(other.temp_)),
      fd_(other.fd_),
      durability_(other.durability_),
      writeError_(other.writeError_) {
    // The moved-from writer must own nothing, or its destructor would close the descriptor and
    // delete the temporary file now in use here.
    other.fd_ = -1;
    other.temp_.clear();
}

AtomicFile::Writer::~Writer() { abandon(); }

// Can be called repeatedly: the descriptor and the name are each reset once released. After a
// successful commit both are already empty, so the destructor does nothing.
void AtomicFile::Writer::abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlinkat(folder_.fd(), temp_.c_str(), 0);
    temp_.clear();
}

bool AtomicFile::Writer::fail(std::string* error, const std::string& what) {
    abandon();
    return setError(error, what);
}

bool AtomicFile::Writer::append(const void* data, std::size_t bytes) {
    if (fd_ < 0 || writeError_) return false;
    const char* p = static_cast<const char*>(data);
    while (bytes > 0) {
        ssize_t n = ::write(fd_, p, bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The first error is kept: later appends are refused and commit() reports it, so
            // content with a gap never reaches the target.
            writeError_ = n < 0 ? errno : EIO;
            return false;
        }
        // A write may be partial: if 4096 of 10000 bytes were taken, the loop goes on with the
        // remaining 5904.
        p += n;
        bytes -= static_cast<std::size_t>(n);
    }
    return true;
}

bool AtomicFile::Writer::commit(std::string* error) {
    const std::string tempPath = (target_.parent_path() / temp_).string();
    if (fd_ < 0) return setError(error, target_.string() + ": not open for writing");
    if (writeError_) return fail(error, withErrno(tempPath + ": cannot be written", writeError_));
    // Synced before the rename, so that after a crash the target's name does not lead to content
    // that never reached the disk.
    if (durability_ == Durability::Synced && ::fsync(fd_) != 0)
        return fail(error, withErrno(tempPath + ": cannot be synced", errno));
    // Given up before closing, because fail() runs abandon(), which would otherwise close the same
    // number a second time.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) return fail(error, withErrno(tempPath + ": cannot be closed", errno));
    if (beforeReplace && !beforeReplace(tempPath, target_))
        return fail(error, withErrno(target_.string() + ": cannot be replaced", EIO));
    // Looked at again just before the rename: what was put there meanwhile is not replaced
    // (a rename would replace a link itself, but the player's link stays as they made it).
    const std::string name = target_.filename().string();
    const FolderHandle::Kind kind = folder_.kindOf(name);
    if (kind != FolderHandle::Kind::Missing && kind != FolderHandle::Kind::File && durability_ == Durability::Synced)
        return fail(error,
                    target_.string() + ": " + FolderHandle::whyNotAFile(kind) + ", not a file; it was left as it is");
    if (::renameat(folder_.fd(), temp_.c_str(), folder_.fd(), name.c_str()) != 0)
        return fail(error, withErrno(target_.string() + ": cannot be replaced", errno));
    temp_.clear();
    // Follows the rename because it is the folder's changed entry that has to be kept.
    if (durability_ == Durability::Synced) folder_.sync();
#ifdef __EMSCRIPTEN__
    // The write is complete: the one place every saved file passes.
    if (durability_ == Durability::Synced) web::PersistentData::written();
#endif
    return true;
}

bool AtomicFile::write(const fs::path& target, std::string_view content, std::string* error) {
    auto writer = Writer::open(target, Writer::Durability::Synced, error);
    return writer && writer->append(content) && writer->commit(error);
}

bool AtomicFile::isTemporary(std::string_view name) {
    const std::size_t at = name.rfind(".tmp");
    if (at == std::string_view::npos || at == 0) return false;
    // What follows ".tmp" may be only digits and dashes, or nothing: "save.json.tmp-412-1" and
    // "save.tmp" match, "save.tmpl" does not.
    for (char c : name.substr(at + 4))
        if (!(c == '-' || (c >= '0' && c <= '9'))) return false;
    return true;
}

// Goes by name alone, so it must not run while a writer is open under `root`: that writer's
// temporary file would go too.
int AtomicFile::removeLeftovers(const fs::path& root) {
    constexpr int kDepth = 4;
    int removed = 0;
    // Walks folders by handle, never through a link, so nothing outside `root` is touched.
    auto walk = [&](auto&& self, const fs::path& folder, int depth) -> void {
        std::string error;
        auto handle = FolderHandle::open(folder, false, error);
        if (!handle) return;
        for (const std::string& name : handle->files())
            if (isTemporary(name) && handle->removeFile(name)) ++removed;
        // The root counts as depth 1, so files are removed there and in three levels of folders
        // below it.
        if (depth >= kDepth) return;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec))
            if (e.is_directory(ec) && !e.is_symlink(ec)) self(self, e.path(), depth + 1);
    };
    walk(walk, root, 1);
    return removed;
}

}  // namespace engine
