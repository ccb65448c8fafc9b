#pragma once
// Collects the frame's draw list from the persistent and the active scene and hands it to the
// current backend. Order of collection:
//   cameras (active and enabled) sorted by depth (stable: scene order breaks ties);
//   collectWorld of every enabled drawable, persistent scene first, each scene in object order;
//   collectScreen of the screen drawables, ordered by their root objects (persistent scene's
//   roots first, then the active scene's, each in sibling order).
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class RenderSystem {
public:
    static void collect(DrawList& out, const RenderContext& context);
    // Collects and draws one frame with the current backend; `overlay` (window pixels, y
    // down) is drawn over everything, outside the scenes (the platform's own read-outs).
    static void renderFrame(const std::vector<ScreenItem>& overlay = {});
    // Indices into list.world in drawing order: sorting layer, then order in layer, then
    // submission order.
    static std::vector<std::size_t> worldDrawOrder(const DrawList& list);

    // The backend frames are drawn with; a Null backend until the platform sets one.
    static RenderBackend& backend();
    static void setBackend(std::unique_ptr<RenderBackend> backend);
    static const DrawList& lastFrame() { return frame_; }

private:
    static std::unique_ptr<RenderBackend> backend_;
    static DrawList frame_;
};

}  // namespace engine
