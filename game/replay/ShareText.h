#pragma once
// A replay as a short text a player can paste anywhere: "CSR1." and the replay file's text,
// compressed (zlib, whose checksum tells a damaged code) and written in the 64 letters,
// digits, "-" and "_" that survive chats, addresses and file names. Pasted text may hold
// anything around the code; the first code in it is read.
#include <optional>
#include <string>
#include <string_view>

#include "game/replay/Replay.h"

namespace canopy {

class ShareText {
public:
    static constexpr std::string_view kPrefix = "CSR1.";
    // Codes longer than this are no replay of ours (a long play is a few thousand letters).
    static constexpr std::size_t kMaxCodeChars = 256u << 10;

    static std::string encode(const Replay& replay);
    // The replay in the first code found in `pasted`; nothing with `error` set to one line
    // when there is no code, it is damaged, unpacks beyond any replay or is no replay.
    static std::optional<Replay> decode(std::string_view pasted, std::string& error);
    // Whether `text` holds something that looks like a code (a pasted code rather than a
    // file name).
    static bool holdsCode(std::string_view text);

    // The parts, for tests and tools.
    static std::string base64url(std::string_view bytes);
    static std::optional<std::string> fromBase64url(std::string_view text);
    static std::string deflate(std::string_view bytes);
    // Nothing when the bytes are not whole zlib data or unpack beyond `maxBytes`.
    static std::optional<std::string> inflate(std::string_view bytes, std::size_t maxBytes);
};

}  // namespace canopy
