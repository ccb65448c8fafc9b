#include "engine/core/KeptAside.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string stamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Renames `from` to `to` only when nothing is at `to`; EEXIST when something is.
int renameNoReplace(const fs::path& from, const fs::path& to) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // A hard link fails on a taken name; a link to a link links the link itself.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    return errno;
}

}  // namespace

std::optional<fs::path> KeptAside::move(const fs::path& file, std::string& error) {
    const std::string base = file.string() + kMarker + stamp();
    for (int n = 1; n < 1000; ++n) {
        const fs::path aside = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        const int err = renameNoReplace(file, aside);
        if (err == 0) return aside;
        if (err != EEXIST) {
            error = file.string() + ": cannot be moved aside (" + std::strerror(err) + ")";
            return std::nullopt;
        }
    }
    error = file.string() + ": cannot be moved aside (a thousand copies kept already this second)";
    return std::nullopt;
}

}  // namespace engine
