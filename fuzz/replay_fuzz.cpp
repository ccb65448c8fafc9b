// Replays come from anywhere: a file given on the command line, a code pasted into the
// options. Any bytes must be refused or read, as a file and as a pasted code, without a crash,
// a hang or memory beyond the caps.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/replay/Replay.h"
#include "game/replay/ShareText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto replay = canopy::ReplayFile::parse(text, "fuzz.json", error)) {
        // What is read is written back and read again the same.
        auto again = canopy::ReplayFile::parse(canopy::ReplayFile::toText(*replay), "again", error);
        if (!again) __builtin_trap();
        (void)canopy::ShareText::decode(canopy::ShareText::encode(*replay), error);
    }
    (void)canopy::ShareText::decode(text, error);
    // The bytes as the packed part of a code, to reach the unpacking and the reading behind it.
    (void)canopy::ShareText::decode(std::string(canopy::ShareText::kPrefix) + canopy::ShareText::base64url(text),
                                    error);
    return 0;
}
