#pragma once
// The profile file's text: the records a state is written as, in their fixed order, and a
// file's records read back over a state. The one-time grants follow the fixed records as
// "grant" records ("data1" the kind, "data2" the id), which a reader that does not know them
// skips like any record of another kind.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/manager/Enums.h"
#include "game/profile/ProfileState.h"
#include "game/profile/SaveData.h"

namespace canopy {

class ProfileCodec {
public:
    // The largest file the game can write: 69 fixed records; for each of the four modes 99999
    // star records of at most 55 bytes; and the kept grants, at most 180 bytes each (about
    // 26 MB in all).
    static constexpr std::uintmax_t kMaxFileBytes = 28u << 20;

    // The records of `state` in the order they are written; `mode` is the game's current
    // mode, `uuid` the device id.
    static std::vector<SaveData> records(const ProfileState& state, GameMode mode, const std::string& uuid);
    // The records as the JSON writer gives them: no white space between tokens.
    static std::string toText(const std::vector<SaveData>& records);

    enum class Outcome { Applied, Older, Unreadable };
    struct Result {
        Outcome outcome = Outcome::Unreadable;
        std::string problem;           // why the text is unreadable
        std::optional<GameMode> mode;  // the last "mode" record that names a mode
    };
    // Applies a file's text over `state`, in file order (`source` names it in the log).
    // Unreadable texts apply nothing; Older means `state` is as new as the file (its version
    // is not below the file's). Impossible values are clamped or dropped, one log line each.
    static Result apply(std::string_view text, const std::string& source, ProfileState& state);
};

}  // namespace canopy
