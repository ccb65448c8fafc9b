/*
 * Reads and writes rasters as single files in one flat folder, and answers anything irregular on
 * disk with a miss instead of an error. Saving first deletes entries of the same picture made from
 * another source, then writes a fixed header followed by tightly packed rows. Loading goes through
 * the header and length check before a surface is allocated. The object holds only the folder
 * path, so each call works from what is on disk at that moment.
 */
#include "engine/render/RasterCache.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "engine/core/FolderHandle.h"

namespace engine {

namespace {

// '2' held ARGB words; '3' holds kFormat's bytes, and a '2' entry is a miss.
constexpr char kMagic[4] = {'C', 'S', 'P', '3'};
constexpr int kMaxSide = 8192;

// Copied to and from disk as raw memory, so the field order and sizes are the file format.
// Changing them needs a new kMagic, or old entries would be misread.
struct Header {
    char magic[4];
    std::uint32_t width, height, opaque;
    std::uint64_t shownCells;
};

// "Sprites/Blocks/wood" -> "Sprites_Blocks_wood": one flat folder, names stay readable.
std::string flat(const std::string& name) {
    std::string out;
    // Dots turn into '_' as well, so the first dot in a file name ends the picture's part, which
    // the prefix match in store() relies on. The cast matters because isalnum is undefined for
    // negative chars.
    for (char c : name) out.push_back(std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_');
    return out;
}

std::string hex(std::uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

}  // namespace

// FNV-1a. Passing one result as the next seed hashes the two texts as if joined; empty input gives
// back the seed.
std::uint64_t RasterCache::hashOf(std::string_view bytes, std::uint64_t seed) {
    std::uint64_t h = seed;
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

std::optional<std::string> RasterCache::rasteriser() const {
    std::error_code ec;
    const std::filesystem::path file = folder_ / "rasteriser";
    // A failed file_size returns the largest value, so it too counts as over 64.
    if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) > 64) return std::nullopt;
    std::ifstream in(file);
    std::string version;
    if (!std::getline(in, version) || version.empty()) return std::nullopt;
    return version;
}

void RasterCache::setRasteriser(const std::string& version) const {
    if (auto out = AtomicFile::Writer::open(folder_ / "rasteriser", AtomicFile::Writer::Durability::Cache)) {
        // The newline counts towards the 64 bytes rasteriser() accepts: a version of 63 characters
        // is read back, one of 64 is not.
        out->append(version + "\n");
        out->commit();
    }
}

void RasterCache::removeEntries(const std::function<bool(const std::string& file)>& which) const {
    // Only regular files named as entries are, in the folder itself: never through a link.
    std::string error;
    auto folder = FolderHandle::open(folder_, false, error);
    if (!folder) return;
    for (const std::string& file : folder->files())
        if (file.size() > 3 && file.compare(file.size() - 3, 3, ".px") == 0 && which(file)) folder->removeFile(file);
}

void RasterCache::clear() const {
    // The "rasteriser" file stays, since its name lacks the .px ending.
    removeEntries([](const std::string&) { return true; });
}

std::filesystem::path RasterCache::fileFor(const std::string& name, std::uint64_t sourceHash, int w, int h) const {
    // w and h are the size asked for, not the raster's own. "Blocks/wood" with hash 0x1f at 64x32
    // becomes "Blocks_wood.000000000000001f.64x32.px".
    return folder_ / (flat(name) + "." + hex(sourceHash) + "." + std::to_string(w) + "x" + std::to_string(h) + ".px");
}

std::optional<RasterCache::Stored> RasterCache::probe(const std::string& name, std::uint64_t sourceHash, int w,
                                                      int h) const {
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return std::nullopt;
    const std::filesystem::path file = fileFor(name, sourceHash, w, h);
    // The data folder is the player's: a pipe or device there would hold the read forever.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    Header head{};
    in.read(reinterpret_cast<char*>(&head), sizeof head);
    if (!in || std::memcmp(head.magic, kMagic, 4) != 0 || head.width == 0 || head.height == 0 ||
        head.width > kMaxSide || head.height > kMaxSide)
        return std::nullopt;
    // Exactly the pixels and nothing after them: anything else is torn or not ours.
    auto size = std::filesystem::file_size(file, ec);
    // A 64x32 raster must have 64 * 32 * 4 = 8192 bytes after the header.
    if (ec || size != sizeof(Header) + std::uintmax_t{head.width} * head.height * 4) return std::nullopt;
    return Stored{static_cast<int>(head.width), static_cast<int>(head.height), head.opaque != 0, head.shownCells};
}

SDL_Surface* RasterCache::inFormat(SDL_Surface* s) {
    return s->format->format == kFormat ? s : SDL_ConvertSurfaceFormat(s, kFormat, 0);
}

RasterCache::Entry RasterCache::load(const std::string& name, std::uint64_t sourceHash, int w, int h) const {
    std::optional<Stored> stored = probe(name, sourceHash, w, h);
    if (!stored) return {};
    std::ifstream in(fileFor(name, sourceHash, w, h), std::ios::binary);
    in.seekg(sizeof(Header));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, stored->w, stored->h, 32, kFormat);
    if (!s) return {};
    const std::size_t row = static_cast<std::size_t>(stored->w) * 4;
    // SDL may pad rows, so one read for the whole picture works only when the pitch equals the
    // packed row.
    if (static_cast<std::size_t>(s->pitch) == row)
        in.read(static_cast<char*>(s->pixels), static_cast<std::streamsize>(row * static_cast<std::size_t>(stored->h)));
    else
        for (int y = 0; y < stored->h && in; ++y)
            in.read(static_cast<char*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
                    static_cast<std::streamsize>(row));
    if (!in) {  // shortened while being read
        SDL_FreeSurface(s);
        return {};
    }
    return {s, stored->opaque, stored->shownCells};
}

void RasterCache::store(const std::string& name, std::uint64_t sourceHash, int w, int h, SDL_Surface* pixels,
                        bool opaque, std::uint64_t shownCells) const {
    if (!pixels || pixels->w > kMaxSide || pixels->h > kMaxSide || w <= 0 || h <= 0) return;
    // Entries of this picture made from another source are stale now.
    const std::string mine = flat(name) + ".", current = mine + hex(sourceHash) + ".";
    // Other sizes made from the same source share the `current` prefix and are kept.
    removeEntries([&](const std::string& file) { return file.rfind(mine, 0) == 0 && file.rfind(current, 0) != 0; });
    SDL_Surface* own = inFormat(pixels);
    if (!own) return;
    if (auto out = AtomicFile::Writer::open(fileFor(name, sourceHash, w, h), AtomicFile::Writer::Durability::Cache)) {
        Header head{{kMagic[0], kMagic[1], kMagic[2], kMagic[3]},
                    static_cast<std::uint32_t>(own->w),
                    static_cast<std::uint32_t>(own->h),
                    opaque ? 1u : 0u,
                    shownCells};
        out->append(&head, sizeof head);
        const std::size_t row = static_cast<std::size_t>(own->w) * 4;
        for (int y = 0; y < own->h; ++y)
            out->append(static_cast<const char*>(own->pixels) + static_cast<std::size_t>(y) * own->pitch, row);
        out->commit();
    }
    // Only a converted copy is freed here; the surface passed in stays the caller's.
    if (own != pixels) SDL_FreeSurface(own);
}

}  // namespace engine
