#pragma once
// A replay: everything a play of a stage needs to be played again exactly. The stage, its
// mode and the hash of the layout it was played on; the play's seed and wind; the view size
// and the clocks it started with; whether the tutorial opened; the answers the player's gold
// and stock gave (an item used, a continue paid); how it ended; and the player's input, as
// script steps stamped with the frames they reached the game in.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Time.h"
#include "game/manager/Enums.h"

namespace canopy {

// What the player's gold and stock answered when the play asked them, in the play's order.
enum class Decision {
    Done,    // the item was used or the continue paid
    Short,   // not enough gold: the not-enough-gold notice opened
    Nothing  // the profile refused for another reason; nothing happened
};

struct Replay {
    static constexpr int kVersion = 1;

    int stage = 0;
    GameMode mode = GameMode::Normal;
    std::string stageHash;  // of the layout played (StageHash)
    std::uint64_t seed = 0;
    float windAngle = 0, windPower = 0;
    int viewWidth = 1280, viewHeight = 720;
    engine::Time::Clock clock;
    bool tutorial = false;
    std::vector<Decision> decisions;
    struct Outcome {
        int score = 0;
        int stars = 0;
        int monkeys = 0;  // thrown from the band
        std::int64_t frames = 0;
    } result;
    nlohmann::json steps = nlohmann::json::array();

    // Better than `other` as a best clear: a higher score, or the same with fewer monkeys.
    bool beats(const Outcome& other) const {
        return result.score > other.score || (result.score == other.score && result.monkeys < other.monkeys);
    }
};

class ReplayFile {
public:
    // A replay file holds at most this (a long play is a few hundred KB).
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
    static constexpr int kMaxDepth = 8;
    static constexpr std::size_t kMaxDecisions = 10'000;

    // The replay in `text`; nothing with `error` set to one line ("<source>: <problem>") when
    // it is not a replay this game can play: not JSON, nested or large beyond any replay,
    // a member missing or of the wrong type or range, steps the script reader refuses.
    static std::optional<Replay> parse(std::string_view text, const std::string& source, std::string& error);
    static std::optional<Replay> load(const std::string& path, std::string& error);
    // The replay as file text: its header members first, then the steps one a line.
    static std::string toText(const Replay& replay);

    static std::string_view modeName(GameMode mode);
    static std::optional<GameMode> modeFromName(std::string_view name);
    // A float written with as few digits as read back to the same float.
    static double shortFloat(float value);
};

}  // namespace canopy
