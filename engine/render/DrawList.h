#pragma once
// What one frame draws, collected by the renderer from the scene's components and handed to a
// RenderBackend. World items are in world units and drawn through each enabled camera, sorted
// by sorting layer, then order in layer, then submission order; screen items are in pixels of
// the window (y down) and drawn after all world items, in submission order.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vec.h"

namespace engine {

// A texture owned by the backend's cache; 0 means none (draw untextured).
using TextureId = std::uint32_t;

struct Vertex {
    Vec2 position;  // world units (world items) or window pixels (screen items)
    Color color;
    Vec2 uv;  // texture coordinates; may exceed [0,1] where the texture repeats
};

struct DrawItem {
    int sortingLayer = 0;  // index from SortingLayers
    int order = 0;         // order in layer
    TextureId texture = 0;
    bool repeat = false;           // texture coordinates wrap (tiled lines)
    std::vector<Vertex> vertices;  // triangle list
    std::vector<int> indices;      // empty: vertices are consecutive triangles
};

struct TextItem {
    std::string text;
    Vec2 position;  // window pixels, top-left of the text box
    float pixelSize = 24;
    Color color;
    int align = 0;  // -1 left, 0 centre, 1 right, within `width`
    float width = 0;
};

struct CameraView {
    std::string name;
    Vec2 center;
    float orthographicSize = 5;  // half the view height in world units
    Rect viewport{0, 0, 1, 1};   // normalised window rectangle, origin bottom-left
    Color clear{0.55f, 0.8f, 0.95f, 1};
    bool clearFirst = true;
    int depth = 0;
};

// Interface items keep their submission order, shapes and texts interleaved.
struct ScreenItem {
    bool isText = false;
    DrawItem shape;
    TextItem text;
    int clip = -1;  // index into DrawList::screenClips; -1: the whole window
};

struct DrawList {
    std::vector<CameraView> cameras;  // in depth order
    std::vector<DrawItem> world;
    std::vector<ScreenItem> screen;
    // Rectangles in window pixels (y down) that screen items stay inside: a letterboxed
    // canvas draws nothing on its bars.
    std::vector<Rect> screenClips;
    void clear() {
        cameras.clear();
        world.clear();
        screen.clear();
        screenClips.clear();
    }
};

}  // namespace engine
