/*
 * Turns each event into one line of JSON and appends it to the log, rotating the files first when
 * the line would not fit. The file is opened anew for each line, so no handle stays open across a
 * rotation. File system errors go into error codes instead of exceptions, and a failed write only
 * makes append return false.
 */
#include "game/platform/services/AnalyticsLog.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include "engine/core/DataPaths.h"
#include "engine/core/Log.h"

namespace canopy {

namespace fs = std::filesystem;

namespace {
std::string utcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    // The milliseconds within the current second, padded to three digits in the output: 7 becomes
    // ".007Z".
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", buf, static_cast<int>(ms));
    return out;
}

fs::path rotated(int n) { return AnalyticsLog::folder() / ("events." + std::to_string(n) + ".jsonl"); }
}  // namespace

fs::path AnalyticsLog::folder() { return engine::DataPaths::dataDir() / "Analytics"; }
fs::path AnalyticsLog::file() { return folder() / "events.jsonl"; }

void AnalyticsLog::rotate() {
    std::error_code ec;
    fs::remove(rotated(kKeptFiles), ec);
    // Goes from the oldest file down so that each name is free before it is needed: with three
    // kept files, 2 becomes 3, then 1 becomes 2, and the current file becomes 1.
    for (int n = kKeptFiles - 1; n >= 1; --n)
        if (fs::exists(rotated(n), ec)) fs::rename(rotated(n), rotated(n + 1), ec);
    fs::rename(file(), rotated(1), ec);
}

bool AnalyticsLog::append(const std::string& service, const std::string& event, const nlohmann::ordered_json& params) {
    nlohmann::ordered_json line;
    line["time"] = utcNow();
    line["service"] = service;
    line["event"] = event;
    line["params"] = params.is_null() ? nlohmann::ordered_json::object() : params;
    // Replace rather than throw on text that is not UTF-8: a log line must never stop the game.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    std::error_code ec;
    fs::create_directories(folder(), ec);
    const auto size = fs::file_size(file(), ec);
    // A missing file sets ec and so skips the rotation. With a limit of 262144 bytes, a file of
    // 262100 and a line of 100 rotate first.
    if (!ec && size + text.size() > kMaxBytes) rotate();
    std::ofstream out(file(), std::ios::binary | std::ios::app);
    out << text;
    // Flushed before the test so that a write error shows in the stream's state now.
    out.flush();
    if (!out) {
        if (!warned_) engine::Log::error("analytics log " + file().string() + " cannot be written");
        warned_ = true;
        return false;
    }
    ++lines_;
    return true;
}

}  // namespace canopy
