#pragma once
// Where a frame's draw list ends up. The SDL backend draws into the window; the Null backend
// (headless runs, tests) only counts what it was given.
#include <filesystem>
#include <string>

#include "engine/render/DrawList.h"

namespace engine {

struct RenderStats {
    long frames = 0;
    long cameraPasses = 0;  // cameras drawn, summed over frames
    long worldItems = 0;    // world items drawn, once per camera that drew them
    long screenItems = 0;
    long triangles = 0;
    long drawCalls = 0;     // geometry calls handed to the renderer (after batching)
    long layerFrames = 0;   // frames that copied the static layer's picture instead of drawing it
    long layerRedraws = 0;  // boxes of that picture drawn again (the whole window counts as one)
    long keptLayers = 0;    // frames drawn from a layer kept by an earlier run
    long sameFrames = 0;    // frames that were the same as the one shown: neither drawn nor presented
    long pictureLoads = 0;  // picture textures made (rasterised or read from the cache)
    long trimmedQuads = 0;  // quads drawn on just the part of their picture that shows
    long hiddenCuts = 0;    // quads drawn on just the part of them that later opaque ones leave seen
    long pictureParts = 0;  // large pictures drawn part by part, only where they show something
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws one frame: each camera's world items sorted by layer and order, then the screen
    // items in order. `windowPixels` is the drawable size of the window.
    virtual void drawFrame(const DrawList& list, Vec2 windowPixels) = 0;
    // Shows the drawn frame.
    virtual void present() {}
    // The window's pixels were lost or uncovered (expose, resize, restore): the next frame is
    // drawn and shown even when it is the same as the last.
    virtual void windowExposed() {}
    // Render targets lost their pixels (SDL_RENDER_TARGETS_RESET): what was kept in them is
    // drawn again.
    virtual void targetsLost() {}
    // Writes the last drawn frame as a PNG; false with a logged reason when it cannot.
    virtual bool saveScreenshot(const std::filesystem::path&) { return false; }
    // Size of a text in pixels at a pixel size (layout of interface texts). The Null backend
    // estimates it from the character count.
    virtual Vec2 measureText(const std::string& text, float pixelSize);
    const RenderStats& stats() const { return stats_; }

protected:
    RenderStats stats_;
};

}  // namespace engine
