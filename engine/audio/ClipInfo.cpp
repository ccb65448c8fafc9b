#include "engine/audio/ClipInfo.h"

#include <cstdint>
#include <fstream>

#include "engine/core/Resources.h"

namespace engine {

std::optional<std::filesystem::path> ClipInfo::path(const std::string& clip) {
    if (clip.empty() || !Resources::isSafeName(clip)) return std::nullopt;
    std::error_code ec;
    for (const char* ext : {".wav", ".ogg"}) {
        std::filesystem::path p = Resources::root() / "Sound" / (clip + ext);
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<double> ClipInfo::wavDuration(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE") return std::nullopt;
    auto u32 = [](const unsigned char* b) {
        return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) |
               (std::uint32_t(b[3]) << 24);
    };
    std::uint32_t byteRate = 0;
    // Walk the chunks: "fmt " gives the byte rate, "data" the length.
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char head[8];
        if (!in.read(reinterpret_cast<char*>(head), 8)) return std::nullopt;
        std::string id(reinterpret_cast<char*>(head), 4);
        std::uint32_t size = u32(head + 4);
        if (id == "fmt ") {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
            byteRate = u32(fmt + 8);
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (id == "data") {
            if (byteRate == 0) return std::nullopt;
            return static_cast<double>(size) / byteRate;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    return std::nullopt;
}

std::optional<double> ClipInfo::duration(const std::string& clip) {
    auto p = path(clip);
    if (!p || p->extension() != ".wav") return std::nullopt;
    return wavDuration(*p);
}

}  // namespace engine
