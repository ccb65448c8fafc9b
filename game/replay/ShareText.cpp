/*
 * Turns a replay into a code that can be pasted, and back. Encoding packs the replay's text with
 * zlib, writes the bytes as letters and puts the prefix in front. Decoding finds the prefix, takes
 * the unbroken run of code letters after it, undoes both steps in reverse and hands the text to
 * the replay parser. Any step of decoding may refuse its input, and nothing is kept between calls.
 */
#include "game/replay/ShareText.h"

#include <zlib.h>

#include <array>

namespace canopy {

namespace {

// A letter's position here is its six-bit value, so the order must match the ranges in letterValue
// or codes stop reading back.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The -1 for a foreign character does two jobs: fromBase64url refuses the text on it, and decode
// takes it as the end of the code.
int letterValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

}  // namespace

// No "=" padding is written. One byte left over gives two letters and two bytes give three, so 4
// bytes become 4 + 2 = 6 letters, which is also what the reserve works out: (16 + 2) / 3 = 6.
std::string ShareText::base64url(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts to unsigned char matter: a negative char would spread its sign over the bits
        // of its neighbours.
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        for (int k = 18; k >= 0; k -= 6) out += kAlphabet[(v >> k) & 63];
    }
    const std::size_t left = bytes.size() - i;
    if (left > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (left == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        if (left == 2) out += kAlphabet[(v >> 6) & 63];
    }
    return out;
}

std::optional<std::string> ShareText::fromBase64url(std::string_view text) {
    // One letter left over cannot hold a whole byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        const int v = letterValue(c);
        if (v < 0) return std::nullopt;
        // Old bits run off the top of the unsigned buffer harmlessly, as fewer than 8 unread bits
        // are ever carried over to the next letter.
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xff);
        }
    }
    return out;
}

std::string ShareText::deflate(std::string_view bytes) {
    // compressBound is the worst case, so the output fits. compress2 then puts the real length
    // into size, and the string is cut to it.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

std::optional<std::string> ShareText::inflate(std::string_view bytes, std::size_t maxBytes) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    std::array<char, 16384> chunk{};
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk.data());
        z.avail_out = static_cast<uInt>(chunk.size());
        rc = ::inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(chunk.data(), chunk.size() - z.avail_out);
        // Checked after every chunk, so a small input that unpacks to something huge is dropped at
        // most 16384 bytes past the limit.
        if (out.size() > maxBytes) {
            rc = Z_MEM_ERROR;
            break;
        }
        // No progress with input left means the data ends short.
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
            rc = Z_DATA_ERROR;
            break;
        }
    }
    // Both the normal end of the loop and its breaks come through here, so zlib's memory is
    // released on failure too.
    inflateEnd(&z);
    // Anything after the end of the data is not part of a code we wrote.
    if (rc != Z_STREAM_END || z.avail_in != 0) return std::nullopt;
    return out;
}

std::string ShareText::encode(const Replay& replay) {
    return std::string(kPrefix) + base64url(deflate(ReplayFile::toText(replay)));
}

bool ShareText::holdsCode(std::string_view text) { return text.find(kPrefix) != std::string_view::npos; }

std::optional<Replay> ShareText::decode(std::string_view pasted, std::string& error) {
    const std::string source = "the pasted replay";
    const std::size_t at = pasted.find(kPrefix);
    if (at == std::string_view::npos) {
        error = source + ": no replay code (it starts " + std::string(kPrefix) + ")";
        return std::nullopt;
    }
    std::string_view code = pasted.substr(at + kPrefix.size());
    std::size_t end = 0;
    while (end < code.size() && letterValue(code[end]) >= 0) ++end;
    // Measured before any decoding, so an overlong paste costs no unpacking.
    if (end > kMaxCodeChars) {
        error = source + ": the code is longer than any replay's";
        return std::nullopt;
    }
    auto packed = fromBase64url(code.substr(0, end));
    auto text = packed ? inflate(*packed, ReplayFile::kMaxFileBytes) : std::nullopt;
    if (!text) {
        error = source + ": the code is cut short or damaged";
        return std::nullopt;
    }
    return ReplayFile::parse(*text, source, error);
}

}  // namespace canopy
