/*
 * Turns an event into one line of JSON and appends it to the log, opening and closing the file for
 * every line. append() opens the folder once and does the opening and renaming relative to that
 * handle, rotating first when the new line would not fit. Failures end in a false return, with one
 * error message per process.
 */
#include "game/platform/services/AnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "engine/core/DataPaths.h"
#include "engine/core/FolderHandle.h"
#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include "web/PersistentData.h"
#endif

namespace canopy {

namespace fs = std::filesystem;

namespace {
std::string utcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    // Milliseconds within the current second: an epoch time of 1700000000123 ms gives 123, printed
    // as ".123Z".
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", buf, static_cast<int>(ms));
    return out;
}

std::string rotated(int n) { return "events." + std::to_string(n) + ".jsonl"; }
constexpr const char* kFileName = "events.jsonl";

// Opens the log for appending: a regular file only, never through a link, never waiting on a
// pipe. -1 with `error` otherwise.
int openLog(const engine::FolderHandle& folder, std::string& error) {
    // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK makes it fail at once on a pipe
    // nobody reads.
    int fd =
        ::openat(folder.fd(), kFileName, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = AnalyticsLog::file().string() + ": cannot be opened (" + std::strerror(errno) + ")";
        return -1;
    }
    struct stat st {};
    // A device, or a pipe that has a reader, still opens successfully, so the type is checked on
    // the descriptor itself.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = AnalyticsLog::file().string() + ": is not a regular file";
        return -1;
    }
    return fd;
}

}  // namespace

fs::path AnalyticsLog::folder() { return engine::DataPaths::dataDir() / "Analytics"; }
fs::path AnalyticsLog::file() { return folder() / kFileName; }

void AnalyticsLog::rotate(const engine::FolderHandle& folder) {
    // Only the log's own regular files move or go; links and the rest stay where they are.
    folder.removeFile(rotated(kKeptFiles));
    // Goes from the highest number down so that each target name is already free: with three kept
    // files, 3 is removed, 2 becomes 3, 1 becomes 2, and the current log then becomes 1. Going
    // upwards would overwrite files not yet moved.
    for (int n = kKeptFiles - 1; n >= 1; --n)
        if (folder.kindOf(rotated(n)) == engine::FolderHandle::Kind::File)
            ::renameat(folder.fd(), rotated(n).c_str(), folder.fd(), rotated(n + 1).c_str());
    if (folder.kindOf(kFileName) == engine::FolderHandle::Kind::File)
        ::renameat(folder.fd(), kFileName, folder.fd(), rotated(1).c_str());
}

bool AnalyticsLog::append(const std::string& service, const std::string& event, const nlohmann::ordered_json& params) {
    nlohmann::ordered_json line;
    line["time"] = utcNow();
    line["service"] = service;
    line["event"] = event;
    line["params"] = params.is_null() ? nlohmann::ordered_json::object() : params;
    // Replace rather than throw on text that is not UTF-8: a log line must never stop the game.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    std::string error;
    auto folder = engine::FolderHandle::open(AnalyticsLog::folder(), true, error);
    int fd = folder ? openLog(*folder, error) : -1;
    if (fd >= 0) {
        struct stat st {};
        // The limit is inclusive: with 262144 bytes allowed, a 262000-byte file still takes a
        // 144-byte line but rotates for a 145-byte one.
        if (::fstat(fd, &st) == 0 && static_cast<std::uintmax_t>(st.st_size) + text.size() > kMaxBytes) {
            ::close(fd);
            rotate(*folder);
            // An open descriptor follows its file through a rename, so a fresh one is needed to
            // write to the new events.jsonl.
            fd = openLog(*folder, error);
        }
    }
    bool ok = fd >= 0;
    // write() may take only part of the text, so the loop continues from the bytes already done.
    // An interrupted call is retried at the same offset, and a result of zero counts as failure so
    // the loop cannot spin.
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = file().string() + ": cannot be written (" + std::strerror(errno) + ")";
            ok = false;
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    if (fd >= 0) ::close(fd);
    if (!ok) {
        // By now error holds the reason from whichever step failed: folder, open or write.
        if (!warned_) engine::Log::error("analytics log not written: " + error);
        warned_ = true;
        return false;
    }
    ++lines_;
#ifdef __EMSCRIPTEN__
    web::PersistentData::written();
#endif
    return true;
}

}  // namespace canopy
