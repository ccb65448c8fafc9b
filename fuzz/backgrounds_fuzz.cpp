// backgrounds.json lays out the stage backgrounds: any bytes must be read into layouts that
// keep to their bounds, or refused with one message naming the file, never crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzWorld.h"
#include "game/content/BackgroundContent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace canopy;
    std::string problem;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto count = content::readBackgroundLayouts(text, "backgrounds.json", problem);
    if (count && (*count < 1 || *count > content::kMaxBackgroundLayouts)) fuzz::broken("layouts are not bounded");
    if (!count && problem.rfind("backgrounds.json: ", 0) != 0) fuzz::broken("a refusal that does not name the file");
    return 0;
}
