#include "engine/core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/DataPaths.h"
#include "engine/core/FolderHandle.h"

namespace engine {

namespace {
int held = -1;
}

bool DataFolderLock::acquire(std::string& error) {
#ifdef __EMSCRIPTEN__
    // A page's data folder is its own copy in memory, read from IndexedDB at the start: no
    // other process opens it, and a lock file would only be kept in the database.
    (void)error;
    return true;
#else
    if (held >= 0) return true;
    const std::filesystem::path folder = DataPaths::dataDir();
    auto handle = FolderHandle::open(folder, true, error);
    if (!handle) return false;
    const std::string file = (folder / kFileName).string();
    int fd = ::openat(handle->fd(), kFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = file + ": cannot be made (" + std::strerror(errno) + ")";
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            error = "the data folder " + folder.string() +
                    " is in use by another Canopy Sling; close that one first (or start with another --data-dir)";
        else
            error = file + ": cannot be locked (" + std::strerror(err) + ")";
        return false;
    }
    held = fd;
    return true;
#endif
}

void DataFolderLock::release() {
    if (held >= 0) ::close(held);
    held = -1;
}

}  // namespace engine
