#pragma once
// Pictures of the window's static layer kept in the data folder ("Cache/Frames") from one run
// for the next, so a start whose first frame shows what an earlier start showed (the same
// stage, interface and window size) draws it with one copy instead of loading and drawing
// every picture behind it. A kept picture is only used when the first frame's commands hold
// exactly its layer (StaticLayer::adopt); commands are told by hashes of what they draw, so
// a changed picture, text or layout never matches a stale one.
//
// A file holds the renderer it was drawn with, the window size, the layer's commands and the
// pixels. The newest few are kept.
#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/StaticLayer.h"

namespace engine {

class LayerStore {
public:
    static constexpr int kKept = 6;
    // The most kept layers read when looking for one.
    static constexpr std::size_t kListed = 2 * kKept;

    // `renderer` names what draws (renderer, pixel format, library versions): pictures drawn
    // by another are not used.
    LayerStore(std::filesystem::path folder, std::string renderer)
        : folder_(std::move(folder)), renderer_(std::move(renderer)) {}

    struct Kept {
        std::vector<StaticLayer::Entry> entries;
        std::filesystem::path file;
    };
    // The kept layers of a w x h window drawn by this renderer, newest first (pixels not read).
    std::vector<Kept> list(int w, int h) const;
    // The pixels of a kept layer as ARGB, or null when the file is gone or damaged.
    SDL_Surface* pixels(const Kept& kept, int w, int h) const;
    // Keeps the layer `entries` with its pixels; drops the oldest beyond kKept. Does nothing
    // when the folder cannot be written or the same layer is kept already.
    void save(const std::vector<StaticLayer::Entry>& entries, SDL_Surface* pixels) const;

private:
    std::filesystem::path folder_;
    std::string renderer_;
};

}  // namespace engine
