/*
 * Finds a clip's file under the resource root and works out its length from a few header fields,
 * without decoding any sound. duration() picks the reader by extension: WAV divides the data size
 * by the byte rate, Ogg divides the last granule position by the sample rate. A rejected name, a
 * missing file or a truncated header gives nullopt.
 */
#include "engine/audio/ClipInfo.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "engine/core/Resources.h"

namespace engine {

std::optional<std::filesystem::path> ClipInfo::path(const std::string& clip) {
    if (clip.empty() || !Resources::isSafeName(clip)) return std::nullopt;
    std::error_code ec;
    // The order matters when both files exist: the .wav is the one used.
    for (const char* ext : {".wav", ".ogg"}) {
        std::filesystem::path p = Resources::root() / "Sound" / (clip + ext);
        // With the error_code overload, a file system error counts as no file instead of throwing.
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<double> ClipInfo::wavDuration(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE") return std::nullopt;
    auto u32 = [](const unsigned char* b) {
        // RIFF numbers are little-endian: bytes 44 AC 00 00 (hex) give 0xAC44, which is 44100.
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
            // Skips what is left of the chunk after the 16 bytes read, plus the pad byte that RIFF
            // puts after an odd size. A size of 18 skips 2 more bytes.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (id == "data") {
            if (byteRate == 0) return std::nullopt;
            // For example, 176400 data bytes at 88200 bytes a second last 2 seconds.
            return static_cast<double>(size) / byteRate;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    return std::nullopt;
}

std::optional<double> ClipInfo::oggDuration(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The first page carries the Vorbis identification packet: "\x01vorbis", version, channels,
    // then the sample rate.
    unsigned char head[27];
    if (!in.read(reinterpret_cast<char*>(head), 27) || std::string(reinterpret_cast<char*>(head), 4) != "OggS")
        return std::nullopt;
    // Byte 26 of the page header counts the table's one-byte entries, so skipping that many bytes
    // lands on the first packet.
    in.seekg(head[26], std::ios::cur);  // the segment table
    unsigned char id[16];
    if (!in.read(reinterpret_cast<char*>(id), 16) || id[0] != 1 ||
        std::string(reinterpret_cast<char*>(id) + 1, 6) != "vorbis")
        return std::nullopt;
    auto le = [](const unsigned char* b, int n) {
        std::uint64_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[i];
        return v;
    };
    std::uint64_t rate = le(id + 12, 4);
    if (rate == 0) return std::nullopt;
    // The last page's granule position is the number of samples of the whole stream.
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    // An Ogg page is at most 65307 bytes long, so the last 65536 bytes are enough to hold the
    // start of the final page.
    std::streamoff from = std::max<std::streamoff>(0, size - 65536);
    std::string tail(static_cast<std::size_t>(size - from), '\0');
    in.seekg(from);
    if (!in.read(tail.data(), static_cast<std::streamsize>(tail.size()))) return std::nullopt;
    std::size_t last = tail.rfind("OggS");
    // The granule position takes bytes 6 to 13 of the page header, so 14 bytes must follow the
    // match.
    if (last == std::string::npos || last + 14 > tail.size()) return std::nullopt;
    std::uint64_t granule = le(reinterpret_cast<const unsigned char*>(tail.data()) + last + 6, 8);
    if (granule == ~std::uint64_t{0}) return std::nullopt;  // no packet ends on that page
    // For example, granule 441000 at a rate of 44100 is 10 seconds.
    return static_cast<double>(granule) / static_cast<double>(rate);
}

std::optional<double> ClipInfo::duration(const std::string& clip) {
    auto p = path(clip);
    if (!p) return std::nullopt;
    return p->extension() == ".wav" ? wavDuration(*p) : oggDuration(*p);
}

}  // namespace engine
