/*
 * Finds a picture's size from the first bytes of its file. PNG files are told by their extension
 * and checked by signature; any other file is searched as text for an svg root tag. That tag's own
 * lengths come first, and the viewBox fills in whichever is absent or unusable. Anything that
 * yields no positive size gives nothing, so callers must handle an empty result.
 */
#include "engine/render/PictureInfo.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace engine {

namespace {

// Value of attribute `name` inside the tag text, or empty.
std::string_view attribute(std::string_view tag, std::string_view name) {
    std::size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        // The name must follow white space, so a search for "width" passes over the end of
        // "stroke-width".
        bool startsWord =
            pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\n' || tag[pos - 1] == '\t' || tag[pos - 1] == '\r');
        std::size_t p = pos + name.size();
        while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t' || tag[p] == '\n' || tag[p] == '\r')) ++p;
        if (startsWord && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t' || tag[p] == '\n' || tag[p] == '\r')) ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                char q = tag[p];
                std::size_t end = tag.find(q, p + 1);
                // A value whose quote never closes within the tag counts as absent.
                if (end == std::string_view::npos) return {};
                return tag.substr(p + 1, end - p - 1);
            }
        }
        // Going on from p, which lies past this match, makes sure the search advances.
        pos = p;
    }
    return {};
}

// A length in pixels; percentages and unparsable values give nothing.
std::optional<float> length(std::string_view v) {
    // strtof needs a terminated string, which a view into the tag is not.
    std::string s(v);
    char* end = nullptr;
    float x = std::strtof(s.c_str(), &end);
    // Written as !(x > 0) so that NaN is refused along with zero and negative lengths.
    if (end == s.c_str() || !(x > 0)) return std::nullopt;
    std::string_view unit(end);
    while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
    if (unit.empty() || unit == "px") return x;
    // At 96 dpi, 12pt becomes 16 pixels.
    if (unit == "pt") return x * 96.0f / 72.0f;
    if (unit == "in") return x * 96.0f;
    if (unit == "mm") return x * 96.0f / 25.4f;
    if (unit == "cm") return x * 96.0f / 2.54f;
    return std::nullopt;
}

}  // namespace

std::optional<Vec2> PictureInfo::svgSize(std::string_view text) {
    std::size_t start = text.find("<svg");
    if (start == std::string_view::npos) return std::nullopt;
    std::size_t end = text.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view tag = text.substr(start, end - start);
    auto w = length(attribute(tag, "width"));
    auto h = length(attribute(tag, "height"));
    if (w && h) return Vec2{*w, *h};
    std::string box(attribute(tag, "viewBox"));
    // strtof skips spaces but not commas, so "0,0,24,12" has to become "0 0 24 12" first.
    for (char& c : box)
        if (c == ',') c = ' ';
    float v[4];
    const char* p = box.c_str();
    for (float& x : v) {
        char* e = nullptr;
        x = std::strtof(p, &e);
        // Fewer than four numbers make the viewBox unusable, even if one side was declared.
        if (e == p) return std::nullopt;
        p = e;
    }
    if (!(v[2] > 0 && v[3] > 0)) return std::nullopt;
    // One declared side keeps the viewBox's aspect.
    if (w) return Vec2{*w, *w * v[3] / v[2]};
    // A height of 50 with a 200 x 100 viewBox gives 100 x 50.
    if (h) return Vec2{*h * v[2] / v[3], *h};
    return Vec2{v[2], v[3]};
}

std::optional<Vec2> PictureInfo::naturalSize(const std::filesystem::path& file) {
    // A C stream: a start reads the head of some two hundred pictures, and an ifstream's set-up
    // costs more than the read.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) return std::nullopt;
    if (file.extension() == ".png") {
        // Eight signature bytes, then the first chunk's length and type, four bytes each, put the
        // width at byte 16 and the height at 20, so 24 bytes are enough.
        unsigned char h[24];
        if (std::fread(h, 1, sizeof h, in.get()) != sizeof h) return std::nullopt;
        static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        for (int i = 0; i < 8; ++i)
            if (h[i] != sig[i]) return std::nullopt;
        // PNG stores its integers with the highest byte first, so they are put together by shifts,
        // whatever the machine's own order.
        auto be = [&](int o) {
            return (std::uint32_t(h[o]) << 24) | (std::uint32_t(h[o + 1]) << 16) | (std::uint32_t(h[o + 2]) << 8) |
                   std::uint32_t(h[o + 3]);
        };
        std::uint32_t w = be(16), hh = be(20);
        if (w == 0 || hh == 0) return std::nullopt;
        return Vec2{static_cast<float>(w), static_cast<float>(hh)};
    }
    // The root element sits near the top: read until its tag is closed, up to 64 KiB for long
    // comments and namespaces.
    constexpr std::size_t kMaxHead = 64 * 1024;
    std::string head;
    // The target doubles from 4096 bytes, and each round appends to what is already read rather
    // than starting over.
    for (std::size_t want = 4096; head.size() < kMaxHead; want *= 2) {
        std::size_t had = head.size();
        head.resize(std::min(want, kMaxHead));
        head.resize(had + std::fread(head.data() + had, 1, head.size() - had, in.get()));
        std::size_t root = head.find("<svg");
        // Fewer bytes than wanted means the file has ended, so another round would bring nothing.
        if (head.size() < want || (root != std::string::npos && head.find('>', root) != std::string::npos)) break;
    }
    return svgSize(head);
}

}  // namespace engine
