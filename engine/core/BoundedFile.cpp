/*
 * Does its checks and its reading through one descriptor, so both concern the same file even if
 * the path is swapped in between. fstat first refuses other file types and sizes over the cap; the
 * loop then reads to the end of the file, with a buffer that may grow to one byte past the cap.
 * The result is all or nothing: a refusal fills error and returns no partial content.
 */
#include "engine/core/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::string BoundedFile::sizeText(std::uintmax_t bytes) {
    // Larger units are used only for exact multiples, so no cap is rounded: 8388608 reads as 8 MB,
    // but 1536 as 1536 bytes.
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

std::optional<std::string> BoundedFile::read(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                             std::string& error) {
    const std::string name = file.string();
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused just below.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = name + ": cannot be opened (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    // Closes the descriptor on every return below.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};

    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = name + ": cannot be read (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    if (S_ISDIR(st.st_mode)) {
        error = name + ": is a folder, not a file";
        return std::nullopt;
    }
    // Checked before the size, because st_size gives the length of the content only for a regular
    // file.
    if (!S_ISREG(st.st_mode)) {
        error = name + ": is not a regular file (a device, pipe or socket)";
        return std::nullopt;
    }
    const std::string tooLarge = name + ": larger than " + sizeText(maxBytes) + ", the most this file may hold";
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        error = tooLarge;
        return std::nullopt;
    }

    std::string content;
    content.resize(static_cast<std::size_t>(st.st_size));
    std::size_t used = 0;
    for (;;) {
        // Room for one byte past the cap tells a file that grew since fstat.
        if (used == content.size()) {
            // A full buffer larger than the cap means that the byte past the cap was really read.
            if (content.size() > maxBytes) {
                error = tooLarge;
                return std::nullopt;
            }
            // Reading into a full buffer would return 0 and look like the end, so it grows first.
            // With a cap of 1000 and a file of 100 bytes, it grows from 100 to 1001, the next read
            // returns 0, and the content is cut back to 100. The 4096 gives an empty buffer a
            // start.
            std::size_t grown = std::min<std::uintmax_t>(maxBytes + 1, std::max<std::size_t>(4096, content.size() * 2));
            content.resize(grown);
        }
        ssize_t n = ::read(fd, content.data() + used, content.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = name + ": cannot be read (" + std::strerror(errno) + ")";
            return std::nullopt;
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    if (used > maxBytes) {
        error = tooLarge;
        return std::nullopt;
    }
    content.resize(used);
    return content;
}

}  // namespace engine
