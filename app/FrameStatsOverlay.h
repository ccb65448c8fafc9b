#pragma once
// The F3 read-out of the frame statistics: one line of the engine's own text on a dark strip
// in the window's top-left corner. Its text changes twice a second, not every frame, so it is
// readable and its rendered text stays cached between changes.
#include <string>
#include <vector>

#include "engine/core/FrameStats.h"
#include "engine/render/DrawList.h"

namespace canopy {

class FrameStatsOverlay {
public:
    void toggle() { visible_ = !visible_; }
    bool visible() const { return visible_; }
    // What to draw over this frame (nothing while hidden).
    const std::vector<engine::ScreenItem>& items(const engine::FrameStats& stats);
    // The line shown for these figures.
    static std::string describe(const engine::FrameFigures& f);

private:
    static constexpr int kRefreshFrames = 30;
    bool visible_ = false;
    int sinceRefresh_ = kRefreshFrames;
    std::vector<engine::ScreenItem> items_, none_;
};

}  // namespace canopy
