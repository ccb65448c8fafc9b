#pragma once
// A component that puts items into the frame's draw list. The renderer visits drawables of the
// persistent and the active scene in scene order: collectWorld for each, then collectScreen
// for the screen drawables (interface canvases), in the order of their root objects.
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace engine {

struct RenderContext {
    Vec2 windowPixels{1280, 720};
};

class Drawable : public Component {
public:
    virtual void collectWorld(DrawList&, const RenderContext&) {}
    virtual void collectScreen(DrawList&, const RenderContext&) {}
    virtual bool drawsOnScreen() const { return false; }
};

}  // namespace engine
