#pragma once
// The textures of the game's pictures on one SDL_Renderer. A picture is found by resource
// name on first use: an SVG is rasterised at the pixel size the screen needs for it and
// rasterised again only when a clearly larger size is needed (so zooming in stays sharp
// without rasterising every frame); a PNG is loaded once.
//
// Choosing a raster and loading its pixels are apart: choose() settles the raster's size,
// whether it is opaque and an identity that changes exactly when its pixels do, and with a
// raster cache a stored raster is known from its header alone. Its pixels are read only when
// something is drawn with it (texture()), so a frame served from a kept picture of the window
// loads none of what that picture already shows.
//
// Small rasters share atlas pages (textures of up to kPageSize pixels a side), each with a border
// of its own edge pixels so filtering near its edges reads what it would alone: sprites of
// different pictures then go to the renderer as one draw, which a software GL draws much
// faster than one draw per texture.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/render/DrawList.h"
#include "engine/render/RasterCache.h"

namespace engine {

struct ImageFunctions;

class SdlPictures {
public:
    explicit SdlPictures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlPictures();
    SdlPictures(const SdlPictures&) = delete;
    SdlPictures& operator=(const SdlPictures&) = delete;

    // Keeps rasters in `folder` across runs (see RasterCache); none by default.
    void setCacheFolder(const std::filesystem::path& folder) { cache_.emplace(folder); }
    // The rasteriser's version (SDL2_image's), part of every raster's key. A start whose
    // pictures all come from the raster cache takes it from there and never loads SDL2_image;
    // when the library is loaded and tells another version, the cache's rasters are dropped.
    const std::string& rasteriser();

    struct Raster {
        std::uint64_t identity = 0;  // 0: the picture cannot be shown
        bool opaque = false;         // every pixel fully opaque
    };
    // The raster that shows picture `id` with about `need` texels.
    Raster choose(TextureId id, Vec2 need);
    // Where the raster last chosen for `id` is: a texture and the part of it, as fractions
    // of its size, that texture coordinates 0..1 map onto.
    struct Place {
        SDL_Texture* texture = nullptr;  // null when it cannot be read or rasterised
        float u0 = 0, v0 = 0, du = 1, dv = 1;
    };
    // Reads or rasterises the raster now if it was not yet.
    Place place(TextureId id);
    // A part of the texture coordinates 0..1, each side as a fraction.
    struct UvBox {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        bool whole() const { return u0 <= 0 && v0 <= 0 && u1 >= 1 && v1 >= 1; }
    };
    // The part of the chosen raster of `id` outside which drawing it changes no pixel (all of
    // it there is fully transparent, with texels to spare for filtering); nothing when that is
    // the whole raster. Only small rasters (the size of effects) are looked at: their pixels
    // are read now, so the first frame that shows one draws it as every later frame does.
    std::optional<UvBox> visiblePart(TextureId id);
    // The cells of a PixelShape::kGrid square grid over the chosen raster of `id` where drawing
    // it may change a pixel (a texel in the cell, or within two texels of it, is not fully
    // transparent), bit row * kGrid + column; 0 when every cell shows something, or when they
    // are not known yet (a raster neither read nor found in the raster cache).
    std::uint64_t shownCells(TextureId id) const;
    // Rows of the chosen raster of `id`: how many, the runs of fully opaque rows [from, to)
    // next to its top and its bottom, and the rows outside which it is fully transparent;
    // none known until its pixels were read.
    struct Rows {
        int rows = 0;
        int topFrom = 0, topTo = 0;
        int bottomFrom = 0, bottomTo = 0;
        int shownFrom = 0, shownTo = 0;
    };
    Rows rowsOf(TextureId id) const;

    static constexpr int kPageSize = 2048;  // the largest page; the first is kFirstPageSize
    static constexpr int kFirstPageSize = 512;
    static constexpr int kMaxShared = 256;  // rasters up to this size a side share pages
    static constexpr int kMaxPages = 6;
    static constexpr int kBorder = 2;

    // True when a picture rasterised at `have` pixels should be rasterised again to show it
    // at `need` pixels: only for a clearly larger need, so small zoom changes reuse it.
    static bool wantsLargerRaster(Vec2 have, Vec2 need);
    // Textures made so far.
    long loads() const { return loads_; }

private:
    struct Picture {
        std::string name;
        bool failed = false;
        bool vector = false;  // SVG: may be rasterised again larger
        std::string svgText;
        std::uint64_t sourceHash = 0;  // of svgText and the rasteriser's version
        // The chosen raster: the size asked of the rasteriser (its key in the cache) and the
        // size it answered with.
        int keyW = 0, keyH = 0, w = 0, h = 0;
        bool opaque = false;
        std::uint64_t identity = 0;
        // The loaded texture (its own, or a page's), of the chosen raster when it has its
        // identity.
        SDL_Texture* texture = nullptr;
        bool ownTexture = false;
        Place place;
        std::uint64_t textureIdentity = 0;
        UvBox visible;               // of the loaded texture
        std::uint64_t cells = 0;     // shownCells of the raster of identity cellsFor
        std::uint64_t cellsFor = 0;  // from its pixels, or from its entry in the raster cache
        Rows rows;                   // of the loaded texture
    };
    void open(Picture& pic, const std::string& name);
    // The raster of `pic` asked for at w x h, from the cache, else rasterised now (and stored).
    // What is known of a raster's pixels once read: found in the cache or worked out once.
    struct Facts {
        bool opaque = false;
        std::uint64_t shownCells = 0;
    };
    SDL_Surface* pixels(Picture& pic, int w, int h, Facts& facts);
    bool upload(Picture& pic, SDL_Surface* s, std::uint64_t identity, std::uint64_t shownCells);
    // A place on a page for a w x h raster and its border; false when the pages are full.
    bool share(Picture& pic, SDL_Surface* s);
    struct Page {
        SDL_Texture* texture = nullptr;
        int size = 0;  // pixels a side
        int shelfY = 0, shelfHeight = 0, x = 0;
    };
    std::vector<Page> pages_;

    SDL_Renderer* renderer_;
    // SDL2_image, loaded when first needed; null when it cannot be loaded.
    const ImageFunctions* img();
    const ImageFunctions* img_ = nullptr;
    bool imgLoaded_ = false;
    std::optional<std::string> rasteriser_;
    std::optional<RasterCache> cache_;
    std::unordered_map<TextureId, Picture> pictures_;
    long loads_ = 0;
};

}  // namespace engine
