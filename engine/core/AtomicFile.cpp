/*
 * Replaces a file by way of a temporary neighbour, using POSIX calls directly so that it can sync.
 * Each step must succeed before the next, and rename comes only after the data is synced and
 * closed. A failure once the temporary file exists removes it and reports the errno of the step
 * that failed.
 */
#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {
bool fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}
}  // namespace

bool AtomicFile::write(const std::filesystem::path& target, std::string_view content, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = target.parent_path();
    // The result is not checked here: if the folder is still missing, opening the temporary file
    // fails and reports it.
    if (!dir.empty()) fs::create_directories(dir, ec);
    fs::path tmp = target;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error, "cannot create " + tmp.string());
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // close and unlink can change errno, which fail() reads for its message.
            int saved = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            errno = saved;
            return fail(error, "cannot write " + tmp.string());
        }
        // write may accept only part: if it takes 4096 of 10000 bytes, the next round offers the
        // remaining 5904.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        int saved = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        errno = saved;
        return fail(error, "cannot sync " + tmp.string());
    }
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return fail(error, "cannot close " + tmp.string());
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return fail(error, "cannot replace " + target.string());
    }
    // Syncing the folder makes the rename itself durable. A bare file name has no parent path, so
    // the current folder is used. Failure here is not reported, as the new content is already in
    // place.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace engine
