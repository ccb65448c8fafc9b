/*
 * Stores finished layer pictures in a folder, one file each, with the renderer and the draw
 * commands they came from. save() writes a file and then thins out old ones; list() returns the
 * commands of those that match this renderer and size, and pixels() loads the picture of one of
 * them. Both readers go through readHead(), which checks a file before its contents are used.
 * Failures are quiet: a file that does not fit is passed over, and a failed load gives null.
 */
#include "engine/render/LayerStore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "engine/core/FolderHandle.h"
#include "engine/render/RasterCache.h"

namespace engine {

namespace {

constexpr char kMagic[4] = {'C', 'S', 'L', 'Y'};
constexpr std::uint32_t kMaxEntries = 1u << 16;
constexpr std::uint32_t kMaxSide = 8192;
constexpr std::uint32_t kMaxName = 256;

// Written and read as raw memory, 20 bytes in the machine's own byte order; the renderer's name,
// the entries and the pixel rows follow. A change of layout needs a new kMagic, or files already
// kept could be misread.
struct Header {
    char magic[4];
    std::uint32_t width, height, entries, rendererBytes;
};

struct Read {
    Header head{};
    std::string renderer;
    std::vector<StaticLayer::Entry> entries;
    std::streamoff pixelsAt = 0;
};

// The header, renderer and commands of a kept layer; false when it is not one or is torn.
// The file's length is checked against what the header promises before anything more is read.
bool readHead(const std::filesystem::path& file, Read& r) {
    // The data folder is the player's: a pipe or device there would hold the read forever.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) return false;
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(&r.head), sizeof r.head);
    const Header& h = r.head;
    if (!in || std::memcmp(h.magic, kMagic, 4) != 0 || h.width == 0 || h.height == 0 || h.width > kMaxSide ||
        h.height > kMaxSide || h.entries == 0 || h.entries > kMaxEntries || h.rendererBytes > kMaxName)
        return false;
    // Hash and box are stored one after the other, so padding inside Entry does not count. save()
    // must write exactly these bytes, or the size test below refuses its files.
    constexpr std::uintmax_t kEntryBytes = sizeof(StaticLayer::Entry::hash) + sizeof(StaticLayer::Entry::box);
    const std::uintmax_t pixelsAt = sizeof r.head + h.rendererBytes + std::uintmax_t{h.entries} * kEntryBytes;
    const auto size = std::filesystem::file_size(file, ec);
    // At 1280 x 720 exactly 3,686,400 bytes must follow pixelsAt. The test comes before the counts
    // are used to size the string and the vector.
    if (ec || size != pixelsAt + std::uintmax_t{h.width} * h.height * 4) return false;
    r.renderer.resize(h.rendererBytes);
    in.read(r.renderer.data(), h.rendererBytes);
    r.entries.resize(h.entries);
    for (StaticLayer::Entry& e : r.entries) {
        in.read(reinterpret_cast<char*>(&e.hash), sizeof e.hash);
        in.read(reinterpret_cast<char*>(&e.box), sizeof e.box);
    }
    // A stream that has failed reads nothing more, so one test covers all the reads above.
    if (!in) return false;
    r.pixelsAt = static_cast<std::streamoff>(pixelsAt);
    return true;
}

// The kept layers in the folder, newest first: regular files only, never through a link.
std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> keptFiles(
    const std::filesystem::path& folder) {
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
    std::error_code ec;
    // is_regular_file() follows links, so is_symlink() is asked as well. A folder that cannot be
    // opened gives an empty list.
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().extension() == ".layer" && e.is_regular_file(ec) && !e.is_symlink(ec))
            files.push_back({e.last_write_time(ec), e.path()});
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    return files;
}

std::uint64_t keyOf(const std::string& renderer, int w, int h, const std::vector<StaticLayer::Entry>& entries) {
    // The separator keeps the name apart from the width: without it, renderer A1 at 2x3 and
    // renderer A at 12x3 would give the same bytes here.
    std::string bytes = renderer + '\x1f' + std::to_string(w) + 'x' + std::to_string(h);
    bytes.append(reinterpret_cast<const char*>(entries.data()), entries.size() * sizeof(StaticLayer::Entry));
    return RasterCache::hashOf(bytes);
}

}  // namespace

std::vector<LayerStore::Kept> LayerStore::list(int w, int h) const {
    // Only the newest are read: the store keeps kKept, and whatever else the folder holds
    // (planted or left by another renderer) costs a listing, not a read.
    std::vector<Kept> out;
    auto files = keptFiles(folder_);
    if (files.size() > kListed) files.resize(kListed);
    for (const auto& [time, file] : files) {
        Read r;
        if (!readHead(file, r) || r.renderer != renderer_ || r.head.width != static_cast<std::uint32_t>(w) ||
            r.head.height != static_cast<std::uint32_t>(h))
            continue;
        out.push_back({std::move(r.entries), file});
    }
    return out;
}

// The header is read again because the file may have changed or gone since list(). The caller owns
// the surface and frees it with SDL_FreeSurface().
SDL_Surface* LayerStore::pixels(const Kept& kept, int w, int h) const {
    Read r;
    if (!readHead(kept.file, r) || r.head.width != static_cast<std::uint32_t>(w) ||
        r.head.height != static_cast<std::uint32_t>(h))
        return nullptr;
    std::ifstream in(kept.file, std::ios::binary);
    in.seekg(r.pixelsAt);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // Rows are packed in the file but may be padded in the surface, so each is read to its own
    // pitch offset.
    for (int y = 0; y < h && in; ++y)
        in.read(static_cast<char*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch, std::streamsize{w} * 4);
    if (!in) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

void LayerStore::save(const std::vector<StaticLayer::Entry>& entries, SDL_Surface* pixels) const {
    // The file does not record its pixel format, so other formats are refused here; pixels() takes
    // this one for granted.
    if (entries.empty() || entries.size() > kMaxEntries || !pixels || renderer_.size() > kMaxName ||
        pixels->format->format != SDL_PIXELFORMAT_ARGB8888)
        return;
    char name[40];
    std::snprintf(name, sizeof name, "%016llx.layer",
                  static_cast<unsigned long long>(keyOf(renderer_, pixels->w, pixels->h, entries)));
    std::error_code ec;
    std::filesystem::path target = folder_ / name;
    // A layer already kept under this key is not written again, and its file time stays as it was.
    if (std::filesystem::exists(target, ec)) return;
    auto out = AtomicFile::Writer::open(target, AtomicFile::Writer::Durability::Cache);
    if (!out) return;
    Header head{{kMagic[0], kMagic[1], kMagic[2], kMagic[3]},
                static_cast<std::uint32_t>(pixels->w),
                static_cast<std::uint32_t>(pixels->h),
                static_cast<std::uint32_t>(entries.size()),
                static_cast<std::uint32_t>(renderer_.size())};
    out->append(&head, sizeof head);
    out->append(renderer_);
    for (const StaticLayer::Entry& e : entries) {
        out->append(&e.hash, sizeof e.hash);
        out->append(&e.box, sizeof e.box);
    }
    for (int y = 0; y < pixels->h; ++y)
        out->append(static_cast<const char*>(pixels->pixels) + static_cast<std::size_t>(y) * pixels->pitch,
                    static_cast<std::size_t>(pixels->w) * 4);
    if (!out->commit()) return;
    // The newest kKept stay; only regular files the store made go, never through a link.
    std::string error;
    auto folder = FolderHandle::open(folder_, false, error);
    if (!folder) return;
    const auto files = keptFiles(folder_);
    // The list is newest first, so the files from index kKept on are the oldest. It holds layers
    // of every renderer and size, which therefore share the one limit.
    for (std::size_t i = kKept; i < files.size(); ++i) folder->removeFile(files[i].second.filename().string());
}

}  // namespace engine
