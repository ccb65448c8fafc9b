#pragma once
// The log both analytics services write to: one JSON object per line in
// <data folder>/Analytics/events.jsonl. When the next line would take the file past
// kMaxBytes the file is rotated (events.jsonl -> events.1.jsonl -> ... events.3.jsonl, the
// oldest dropped), so the folder never holds more than (kKeptFiles + 1) x kMaxBytes. Only a
// regular file is appended to: a pipe, device or link in its place is refused, not waited on.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class FolderHandle;
}

namespace canopy {

class AnalyticsLog {
public:
    static constexpr std::uintmax_t kMaxBytes = 256 * 1024;
    static constexpr int kKeptFiles = 3;

    static std::filesystem::path folder();
    static std::filesystem::path file();
    // Appends {"time", "service", "event", "params"}; false (logged once per run) when the
    // line cannot be written. The game goes on either way.
    static bool append(const std::string& service, const std::string& event, const nlohmann::ordered_json& params);
    // Lines written by this process.
    static int linesThisRun() { return lines_; }
    static void resetCount() { lines_ = 0; }

private:
    static void rotate(const engine::FolderHandle& folder);
    static inline int lines_ = 0;
    static inline bool warned_ = false;
};

}  // namespace canopy
