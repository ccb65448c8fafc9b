// Scripts drive automatic play from the command line: any bytes must be refused or read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/replay/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    (void)canopy::ScriptRunner::parse(text, "fuzz.json", error);
    (void)canopy::RunCondition::parse(text);
    return 0;
}
