#include "engine/render/SdlPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"
#include "engine/core/MediaLibraries.h"
#include "engine/core/Resources.h"
#include "engine/render/PictureInfo.h"
#include "engine/render/Sprite.h"
#include "engine/render/StaticLayer.h"

namespace engine {

namespace {

constexpr float kMaxTexture = 4096;
constexpr std::uintmax_t kMaxPictureBytes = 4u << 20;

bool opaquePixels(const SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    if (f->Amask == 0) return true;
    if (f->BytesPerPixel != 4) return false;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & f->Amask) != f->Amask) return false;
    }
    return true;
}

// The part of a raster outside which every pixel is fully transparent, two texels wider on
// each side, as fractions of its size; the whole raster when it cannot tell. Filtering reads
// one texel around where it samples; the second keeps the part good for a larger raster of
// the same picture chosen later in the same frame (its edges lie within one of our texels).
SdlPictures::UvBox visiblePartOf(const SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    if (f->Amask == 0 || f->BytesPerPixel != 4 || s->w <= 0 || s->h <= 0) return {};
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] & f->Amask) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) return {};  // nothing shows: keep it whole rather than draw nothing in its place
    const float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
    return {static_cast<float>(std::max(x0 - 2, 0)) / w, static_cast<float>(std::max(y0 - 2, 0)) / h,
            static_cast<float>(std::min(x1 + 3, s->w)) / w, static_cast<float>(std::min(y1 + 3, s->h)) / h};
}

// Which cells of a kGrid square grid over the raster hold a texel that is not fully
// transparent, each cell taken two texels wider on every side for the same reasons as above.
// Each cell's rows are read until one shows something.
std::uint64_t shownCellsOf(const SDL_Surface* s) {
    constexpr int kGrid = PixelShape::kGrid;
    const SDL_PixelFormat* f = s->format;
    if (f->Amask == 0 || f->BytesPerPixel != 4 || s->w <= 0 || s->h <= 0) return 0;
    auto span = [](int cell, int size) {
        return std::pair{std::max(0, cell * size / kGrid - 2), std::min(size, (cell + 1) * size / kGrid + 2)};
    };
    std::uint64_t cells = 0;
    for (int r = 0; r < kGrid; ++r) {
        const auto [y0, y1] = span(r, s->h);
        for (int c = 0; c < kGrid; ++c) {
            const auto [x0, x1] = span(c, s->w);
            bool shown = false;
            for (int y = y0; y < y1 && !shown; ++y) {
                const Uint32* row =
                    reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
                for (int x = x0; x < x1 && !shown; ++x) shown = (row[x] & f->Amask) != 0;
            }
            if (shown) cells |= std::uint64_t{1} << (r * kGrid + c);
        }
    }
    return cells == ~std::uint64_t{0} ? 0 : cells;
}

// The runs of fully opaque rows next to a raster's top and bottom, a few rows in at most (an
// edge that does not fall on a whole texel is partly transparent), and the rows that show
// something, two rows wider on each side (see visiblePartOf).
SdlPictures::Rows rowsIn(const SDL_Surface* s) {
    constexpr int kEdge = 4;
    const SDL_PixelFormat* f = s->format;
    if (f->Amask == 0) return {s->h, 0, s->h, 0, s->h, 0, s->h};
    if (f->BytesPerPixel != 4) return {s->h, 0, 0, 0, 0, 0, s->h};
    auto row = [&](int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    };
    auto opaqueRow = [&](int y) {
        const Uint32* r = row(y);
        for (int x = 0; x < s->w; ++x)
            if ((r[x] & f->Amask) != f->Amask) return false;
        return true;
    };
    auto shownRow = [&](int y) {
        const Uint32* r = row(y);
        for (int x = 0; x < s->w; ++x)
            if (r[x] & f->Amask) return true;
        return false;
    };
    SdlPictures::Rows rows{s->h, 0, 0, s->h, s->h, 0, s->h};
    int y = 0;
    while (y < std::min(kEdge, s->h) && !opaqueRow(y)) y++;
    rows.topFrom = rows.topTo = y;
    while (rows.topTo < s->h && opaqueRow(rows.topTo)) rows.topTo++;
    if (rows.topFrom == 0 && rows.topTo == s->h) return {s->h, 0, s->h, 0, s->h, 0, s->h};
    y = s->h;
    while (y > std::max(s->h - kEdge, rows.topTo) && !opaqueRow(y - 1)) y--;
    rows.bottomFrom = rows.bottomTo = y;
    while (rows.bottomFrom > rows.topTo && opaqueRow(rows.bottomFrom - 1)) rows.bottomFrom--;
    int first = 0, last = s->h;
    while (first < s->h && !shownRow(first)) first++;
    while (last > first && !shownRow(last - 1)) last--;
    if (first < last) {
        rows.shownFrom = std::max(0, first - 2);
        rows.shownTo = std::min(s->h, last + 2);
    }
    return rows;
}

std::string versionOf(const ImageFunctions* image) {
    const SDL_version* v = image ? image->IMG_Linked_Version() : nullptr;
    if (!v) return "none";
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d.%d", v->major, v->minor, v->patch);
    return text;
}

std::uint64_t identityOf(const std::string& name, std::uint64_t source, int w, int h) {
    std::string key = name + '\x1f' + std::to_string(w) + 'x' + std::to_string(h);
    return RasterCache::hashOf(key, source) | 1;  // never 0
}

}  // namespace

const ImageFunctions* SdlPictures::img() {
    if (imgLoaded_) return img_;
    imgLoaded_ = true;
    img_ = MediaLibraries::image();
    const std::string version = versionOf(img_);
    if (rasteriser_ && *rasteriser_ != version && cache_) {
        // The rasters kept were made by another version. Pictures chosen so far keep their
        // keys this run; the next start finds none of the old rasters.
        cache_->clear();
        cache_->setRasteriser(version);
    }
    return img_;
}

const std::string& SdlPictures::rasteriser() {
    if (rasteriser_) return *rasteriser_;
    if (cache_) rasteriser_ = cache_->rasteriser();
    if (!rasteriser_) {
        rasteriser_ = versionOf(img());
        if (cache_) cache_->setRasteriser(*rasteriser_);
    }
    return *rasteriser_;
}

SdlPictures::~SdlPictures() {
    for (auto& [id, p] : pictures_)
        if (p.texture && p.ownTexture) SDL_DestroyTexture(p.texture);
    for (Page& page : pages_) SDL_DestroyTexture(page.texture);
}

bool SdlPictures::wantsLargerRaster(Vec2 have, Vec2 need) {
    constexpr float kClearlyLarger = 1.25f;
    return need.x > have.x * kClearlyLarger || need.y > have.y * kClearlyLarger;
}

void SdlPictures::open(Picture& pic, const std::string& name) {
    if (pic.texture && pic.ownTexture) SDL_DestroyTexture(pic.texture);
    pic = Picture{};
    pic.name = name;
    auto path = Resources::picturePath(name);
    if (!path) {
        pic.failed = true;
        return;
    }
    // Pictures are small: refuse anything larger, or not a file, before decoding it, and a
    // PNG whose header asks for more pixels than a texture may hold.
    std::string error;
    auto bytes = BoundedFile::read(*path, kMaxPictureBytes, error);
    auto natural = bytes && path->extension() == ".png" ? PictureInfo::naturalSize(*path) : std::nullopt;
    if (!bytes) {
        Log::error(error);
        pic.failed = true;
    } else if (path->extension() == ".svg") {
        pic.svgText = std::move(*bytes);
        pic.vector = true;
        pic.sourceHash = RasterCache::hashOf(pic.svgText, RasterCache::hashOf(rasteriser()));
    } else if (!natural || natural->x > kMaxTexture || natural->y > kMaxTexture) {
        Log::error(path->string() + ": not a PNG of at most " + std::to_string(int(kMaxTexture)) + " pixels a side");
        pic.failed = true;
    } else {
        // A PNG is loaded at once: there is only one size of it.
        const ImageFunctions* image = img();
        SDL_RWops* rw = image ? SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())) : nullptr;
        SDL_Surface* s = rw ? image->IMG_Load_RW(rw, 1) : nullptr;
        std::uint64_t identity = s ? identityOf(name, RasterCache::hashOf(*bytes), s->w, s->h) : 0;
        if (!s || !upload(pic, s, identity, shownCellsOf(s))) {
            Log::error(path->string() + ": " + IMG_GetError());
            pic.failed = true;
        } else {
            pic.w = pic.keyW = s->w;
            pic.h = pic.keyH = s->h;
            pic.opaque = opaquePixels(s);
            pic.identity = identity;
        }
        if (s) SDL_FreeSurface(s);
    }
}

SdlPictures::Raster SdlPictures::choose(TextureId id, Vec2 need) {
    const std::string& name = SpriteLibrary::nameOf(id);
    if (name.empty()) return {};
    Picture& pic = pictures_[id];
    if (pic.name != name) open(pic, name);  // new id, or the library was cleared and ids were reused
    if (pic.failed) return {};
    const bool chosen = pic.identity != 0;
    if (pic.vector && (!chosen || wantsLargerRaster({static_cast<float>(pic.w), static_cast<float>(pic.h)}, need))) {
        Vec2 natural = SpriteLibrary::get(name).pixelSize;
        if (natural.x <= 0 || natural.y <= 0) natural = {64, 64};
        // Keep the picture's aspect; a little headroom avoids rasterising again on the next zoom step.
        float scale = std::max(need.x / natural.x, need.y / natural.y) * 1.1f;
        scale = std::clamp(scale, 4.0f / std::min(natural.x, natural.y), kMaxTexture / std::max(natural.x, natural.y));
        int w = std::max(1, static_cast<int>(std::ceil(natural.x * scale)));
        int h = std::max(1, static_cast<int>(std::ceil(natural.y * scale)));
        if (!chosen || w > pic.w || h > pic.h) {
            const std::uint64_t identity = identityOf(pic.name, pic.sourceHash, w, h);
            std::optional<RasterCache::Stored> stored =
                cache_ ? cache_->probe(pic.name, pic.sourceHash, w, h) : std::nullopt;
            if (stored) {  // its pixels are read when it is drawn
                pic.w = stored->w;
                pic.h = stored->h;
                pic.opaque = stored->opaque;
                pic.cells = stored->shownCells;
                pic.cellsFor = identity;
            } else {
                Facts facts;
                SDL_Surface* s = pixels(pic, w, h, facts);
                if (!s || !upload(pic, s, identity, facts.shownCells)) {
                    Log::error(name + ": cannot rasterise: " + IMG_GetError());
                    if (s) SDL_FreeSurface(s);
                    if (!chosen) pic.failed = true;
                    return chosen ? Raster{pic.identity, pic.opaque} : Raster{};
                }
                pic.w = s->w;
                pic.h = s->h;
                pic.opaque = facts.opaque;
                SDL_FreeSurface(s);
            }
            pic.keyW = w;
            pic.keyH = h;
            pic.identity = identity;
        }
    }
    return {pic.identity, pic.opaque};
}

SdlPictures::Place SdlPictures::place(TextureId id) {
    auto it = pictures_.find(id);
    if (it == pictures_.end() || it->second.failed || it->second.identity == 0) return {};
    Picture& pic = it->second;
    if (pic.texture && pic.textureIdentity == pic.identity) return pic.place;
    Facts facts;
    SDL_Surface* s = pixels(pic, pic.keyW, pic.keyH, facts);
    if (!s || !upload(pic, s, pic.identity, facts.shownCells))
        Log::error(pic.name + ": cannot rasterise: " + IMG_GetError());
    if (s) SDL_FreeSurface(s);
    return pic.texture && pic.textureIdentity == pic.identity ? pic.place : Place{};
}

// Cached and fresh rasters both come out in the cache's format, so they make the same texture:
// one SDL's GL renderer uploads as it is (an ARGB raster it reorders texel by texel, 2 ms for
// a 1811x1019 sky on a software GL).
SDL_Surface* SdlPictures::pixels(Picture& pic, int w, int h, Facts& facts) {
    if (cache_) {
        RasterCache::Entry hit = cache_->load(pic.name, pic.sourceHash, w, h);
        if (hit.pixels) {
            facts = {hit.opaque, hit.shownCells};
            return hit.pixels;
        }
    }
    const ImageFunctions* image = img();
    SDL_RWops* rw = image ? SDL_RWFromConstMem(pic.svgText.data(), static_cast<int>(pic.svgText.size())) : nullptr;
    SDL_Surface* raw = rw ? image->IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!raw) return nullptr;
    SDL_Surface* s = RasterCache::inFormat(raw);
    if (s != raw) SDL_FreeSurface(raw);
    if (!s) return nullptr;
    facts = {opaquePixels(s), shownCellsOf(s)};
    if (cache_) cache_->store(pic.name, pic.sourceHash, w, h, s, facts.opaque, facts.shownCells);
    return s;
}

bool SdlPictures::upload(Picture& pic, SDL_Surface* s, std::uint64_t identity, std::uint64_t shownCells) {
    if (pic.texture && pic.ownTexture) SDL_DestroyTexture(pic.texture);
    pic.texture = nullptr;
    if (s->w <= kMaxShared && s->h <= kMaxShared && share(pic, s)) {
        pic.ownTexture = false;
    } else {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
        if (!t) return false;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        pic.texture = t;
        pic.ownTexture = true;
        pic.place = {t, 0, 0, 1, 1};
    }
    pic.textureIdentity = identity;
    // Large rasters are never cut (see visiblePart): only their cells are worth finding.
    pic.visible = s->w <= kMaxShared && s->h <= kMaxShared ? visiblePartOf(s) : UvBox{};
    pic.cells = shownCells;
    pic.cellsFor = identity;
    pic.rows = rowsIn(s);
    loads_++;
    return true;
}

std::optional<SdlPictures::UvBox> SdlPictures::visiblePart(TextureId id) {
    auto it = pictures_.find(id);
    if (it == pictures_.end()) return std::nullopt;
    Picture& pic = it->second;
    if (pic.failed || pic.identity == 0 || pic.opaque || pic.w > kMaxShared || pic.h > kMaxShared) return std::nullopt;
    if (!place(id).texture || pic.visible.whole()) return std::nullopt;
    return pic.visible;
}

std::uint64_t SdlPictures::shownCells(TextureId id) const {
    auto it = pictures_.find(id);
    if (it == pictures_.end()) return 0;
    const Picture& pic = it->second;
    if (pic.failed || pic.identity == 0 || pic.opaque || pic.cellsFor != pic.identity) return 0;
    return pic.cells;
}

SdlPictures::Rows SdlPictures::rowsOf(TextureId id) const {
    auto it = pictures_.find(id);
    if (it == pictures_.end()) return {};
    const Picture& pic = it->second;
    if (pic.failed || pic.identity == 0 || !pic.texture || pic.textureIdentity != pic.identity) return {};
    return pic.rows;
}

bool SdlPictures::share(Picture& pic, SDL_Surface* s) {
    const int w = s->w + 2 * kBorder, h = s->h + 2 * kBorder;
    // Shelves, first fit: the next free spot on the current shelf of the newest page.
    Page* page = pages_.empty() ? nullptr : &pages_.back();
    if (page && page->x + w > page->size) {
        page->shelfY += page->shelfHeight;
        page->shelfHeight = 0;
        page->x = 0;
    }
    if (!page || page->shelfY + h > page->size) {
        if (static_cast<int>(pages_.size()) >= kMaxPages) return false;
        // Pages grow: a software renderer clears a page's every pixel when it is made, and the
        // first frames of a start need only a few small pictures.
        const int size = std::min(kPageSize, kFirstPageSize << pages_.size());
        SDL_Texture* t = SDL_CreateTexture(renderer_, RasterCache::kFormat, SDL_TEXTUREACCESS_STATIC, size, size);
        if (!t) return false;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        pages_.push_back({t, size, 0, 0, 0});
        page = &pages_.back();
    }
    // The raster with a border of its own edge pixels, as clamping would read them alone.
    SDL_Surface* own = RasterCache::inFormat(s);
    SDL_Surface* framed = own ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, RasterCache::kFormat) : nullptr;
    if (!framed) {
        if (own && own != s) SDL_FreeSurface(own);
        return false;
    }
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(y - kBorder, 0, own->h - 1);
        const Uint32* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(own->pixels) + sy * own->pitch);
        Uint32* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(framed->pixels) + y * framed->pitch);
        for (int x = 0; x < w; ++x) to[x] = from[std::clamp(x - kBorder, 0, own->w - 1)];
    }
    SDL_Rect at{page->x, page->shelfY, w, h};
    bool ok = SDL_UpdateTexture(page->texture, &at, framed->pixels, framed->pitch) == 0;
    SDL_FreeSurface(framed);
    if (own != s) SDL_FreeSurface(own);
    if (!ok) return false;
    page->x += w;
    page->shelfHeight = std::max(page->shelfHeight, h);
    const float size = static_cast<float>(page->size);
    pic.texture = page->texture;
    pic.place = {page->texture, static_cast<float>(at.x + kBorder) / size, static_cast<float>(at.y + kBorder) / size,
                 static_cast<float>(s->w) / size, static_cast<float>(s->h) / size};
    return true;
}

}  // namespace engine
