#pragma once
// Rasterised pictures kept in the data folder ("Cache/Pictures"), so an SVG is rasterised once
// per size instead of at every start: reading back the pixels costs a small part of drawing
// them again. An entry is keyed by the picture's name, a hash of its source text (and of the
// rasteriser's version) and the size it was asked for (the rasteriser may keep the picture's
// aspect and answer a pixel off; the entry holds what it answered); an edited picture or a new size misses and is
// rasterised and stored anew, and storing drops the entries of the same picture made from
// another source. A damaged or foreign file in the folder is a miss, never a picture.
//
// Entries are raw pixels (bytes red, green, blue, alpha: the order SDL's GL renderer uploads
// without reordering) behind a short header, written to a temporary file and renamed into
// place; a cache needs no sync to disk, as a torn entry reads as a miss. Clean-up deletes
// only regular files named as entries, in the cache's own folder, never through a link.
#include <SDL_pixels.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine {

class RasterCache {
public:
    explicit RasterCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The format of every raster it gives back, and of the rasters worth giving it.
    static constexpr std::uint32_t kFormat = SDL_PIXELFORMAT_RGBA32;
    // `s` itself when it is in kFormat, else a copy in kFormat for the caller to free (null
    // when it cannot be made).
    static SDL_Surface* inFormat(SDL_Surface* s);

    struct Entry {
        SDL_Surface* pixels = nullptr;  // owned by the caller; null on a miss
        bool opaque = false;            // every pixel fully opaque
        std::uint64_t shownCells = 0;   // as the storer gave them
    };
    Entry load(const std::string& name, std::uint64_t sourceHash, int w, int h) const;
    struct Stored {
        int w = 0, h = 0;  // the raster's own size
        bool opaque = false;
        std::uint64_t shownCells = 0;  // as the storer gave them (see SdlPictures::shownCells)
    };
    // What the entry holds, if it is there and its header and length check out, without
    // reading its pixels.
    std::optional<Stored> probe(const std::string& name, std::uint64_t sourceHash, int w, int h) const;
    // Keeps `pixels` (any format; stored as kFormat), rasterised when w x h was asked for, for
    // next time. Quietly does nothing when the folder cannot be written: the cache only saves
    // time.
    void store(const std::string& name, std::uint64_t sourceHash, int w, int h, SDL_Surface* pixels, bool opaque,
               std::uint64_t shownCells = 0) const;

    // The rasteriser's version the entries were made by, as the last start that knew it wrote
    // it down; nothing when it is not there.
    std::optional<std::string> rasteriser() const;
    void setRasteriser(const std::string& version) const;
    // Drops every entry (they were made by another rasteriser).
    void clear() const;

    static std::uint64_t hashOf(std::string_view bytes, std::uint64_t seed = 0xcbf29ce484222325ull);
    std::filesystem::path fileFor(const std::string& name, std::uint64_t sourceHash, int w, int h) const;

private:
    // Deletes the entries whose file names `which` picks.
    void removeEntries(const std::function<bool(const std::string& file)>& which) const;
    std::filesystem::path folder_;
};

}  // namespace engine
