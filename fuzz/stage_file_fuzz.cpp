// Stage files come from the map tool and from players' own files: any bytes must be refused
// or read, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/stage/StageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto result = canopy::StageFile::parse(text, "fuzz.json");
    for (const auto& r : result.records) {
        (void)canopy::StageFile::number(r.posX);
        (void)canopy::StageFile::number(r.sizeY);
    }
    return 0;
}
