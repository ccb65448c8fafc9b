#pragma once
// The backend of headless runs and tests: no window, no pixels; it counts what it was given.
#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend : public RenderBackend {
public:
    void drawFrame(const DrawList& list, Vec2 windowPixels) override;
};

}  // namespace engine
