/*
 * Builds the strip and the text line that the windowed loop passes to renderFrame each frame.
 * While visible, the list is rebuilt from the statistics on every 30th call and reused in between;
 * while hidden, an empty list is returned.
 */
#include "app/FrameStatsOverlay.h"

#include <cstdio>

#include "engine/render/RenderSystem.h"

namespace canopy {

namespace {
constexpr float kTextPixels = 16;
constexpr float kMargin = 6;
}  // namespace

std::string FrameStatsOverlay::describe(const engine::FrameFigures& f) {
    char line[160];
    std::snprintf(line, sizeof line, "frame ms  p50 %.2f  p99 %.2f  max %.2f  over 16.7: %llu of %llu", f.p50, f.p99,
                  f.max, static_cast<unsigned long long>(f.over16ms), static_cast<unsigned long long>(f.frames));
    return line;
}

const std::vector<engine::ScreenItem>& FrameStatsOverlay::items(const engine::FrameStats& stats) {
    if (!visible_) {
        // Leaves the counter full, so the first call after the read-out is switched on rebuilds it
        // with current figures.
        sinceRefresh_ = kRefreshFrames;
        return none_;
    }
    if (++sinceRefresh_ < kRefreshFrames && !items_.empty()) return items_;
    sinceRefresh_ = 0;
    std::string line = describe(stats.figures());
    // Measured anew at each rebuild, because the strip's width follows the length of the numbers.
    engine::Vec2 size = engine::RenderSystem::backend().measureText(line, kTextPixels);
    float w = size.x + 2 * kMargin, h = size.y + kMargin;

    engine::ScreenItem strip;
    engine::Color shade{0, 0, 0, 0.6f};
    strip.shape.vertices = {{{0, 0}, shade, {}}, {{w, 0}, shade, {}}, {{w, h}, shade, {}}, {{0, h}, shade, {}}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    strip.shape.indices = {0, 1, 2, 0, 2, 3};
    engine::ScreenItem text;
    text.isText = true;
    text.text.text = line;
    text.text.pixelSize = kTextPixels;
    text.text.position = {kMargin, kMargin / 2};
    text.text.color = {1, 1, 1, 1};
    text.text.align = -1;
    items_ = {strip, text};
    return items_;
}

}  // namespace canopy
