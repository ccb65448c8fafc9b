// The picture caches (Cache/Pictures, Cache/Frames) are read back at every start from the
// player's data folder: any bytes in an entry must read as a miss or as exactly the picture
// its header promises, never crash, never read past the file or allocate for a size the file
// does not hold.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/render/LayerStore.h"
#include "engine/render/RasterCache.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    canopy::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    using namespace canopy;
    std::error_code ec;
    fs::remove_all(fuzz::dataDir(), ec);
    const fs::path pictures = fuzz::dataDir() / "Cache" / "Pictures", frames = fuzz::dataDir() / "Cache" / "Frames";

    // The same bytes as a raster entry, asked for at the size its header names and at another.
    engine::RasterCache cache(pictures);
    std::uint32_t w = 1, h = 1;
    if (size >= 12) {
        std::memcpy(&w, data + 4, 4);
        std::memcpy(&h, data + 8, 4);
    }
    const int askW = static_cast<int>(w % 9000), askH = static_cast<int>(h % 9000);
    fuzz::writeFile(cache.fileFor("Sprites/fuzz", 7, askW, askH), data, size);
    for (int scale : {1, 2}) {
        auto stored = cache.probe("Sprites/fuzz", 7, askW * scale, askH * scale);
        engine::RasterCache::Entry e = cache.load("Sprites/fuzz", 7, askW * scale, askH * scale);
        if (e.pixels && (!stored || e.pixels->w != stored->w || e.pixels->h != stored->h))
            fuzz::broken("a raster entry gave other pixels than its header promised");
        if (e.pixels) SDL_FreeSurface(e.pixels);
    }

    // And as a kept layer, read by a store of the renderer the file names.
    fuzz::writeFile(frames / "00000000000000aa.layer", data, size);
    std::string renderer;
    if (size >= 20) {
        std::uint32_t bytes = 0;
        std::memcpy(&bytes, data + 16, 4);
        if (bytes <= 256 && size >= 20 + bytes) renderer.assign(reinterpret_cast<const char*>(data) + 20, bytes);
    }
    engine::LayerStore store(frames, renderer);
    for (const auto& kept : store.list(askW, askH)) {
        if (kept.entries.empty()) fuzz::broken("a kept layer without commands");
        if (SDL_Surface* s = store.pixels(kept, askW, askH)) {
            if (s->w != askW || s->h != askH) fuzz::broken("a kept layer gave pixels of another size");
            SDL_FreeSurface(s);
        }
    }
    return 0;
}
