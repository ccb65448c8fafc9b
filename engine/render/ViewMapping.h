#pragma once
// The orthographic mapping of one camera view into the window, shared by the camera component
// (screen <-> world queries) and the backends (drawing), so both always agree. Window pixels
// here have the origin at the bottom-left, y up; backends flip to their own convention.
#include <cmath>

#include "engine/core/Vec.h"

namespace engine {

struct ViewMapping {
    Rect pixels;       // the viewport in window pixels, origin bottom-left
    Vec2 center;       // world point at the viewport's centre
    float halfHeight;  // world units from centre to top edge
    float halfWidth;   // halfHeight times the viewport's aspect

    static ViewMapping make(Vec2 center, float orthographicSize, Rect viewport, Vec2 windowPixels) {
        ViewMapping m;
        m.pixels = {viewport.x * windowPixels.x, viewport.y * windowPixels.y, viewport.w * windowPixels.x,
                    viewport.h * windowPixels.y};
        m.center = center;
        m.halfHeight = orthographicSize;
        float aspect = m.pixels.h > 0 ? m.pixels.w / m.pixels.h : 1.0f;
        m.halfWidth = orthographicSize * aspect;
        return m;
    }
    // World units per window pixel (the same on both axes).
    float unitsPerPixel() const { return pixels.h > 0 ? 2 * halfHeight / pixels.h : 0; }
    // `units` moved to the nearest whole number of pixels of `unitsPerPixel`.
    static float onWholePixels(float units, float unitsPerPixel) {
        return unitsPerPixel > 0 ? std::round(units / unitsPerPixel) * unitsPerPixel : units;
    }
    // The same view with its centre on the nearest whole pixel. Drawn through it, what lies
    // still in the world moves on whole pixels as the camera moves, so a kept picture of it
    // can be moved with it, and a camera that creeps by parts of a pixel redraws nothing
    // until it has moved a whole one.
    ViewMapping onWholePixels() const {
        ViewMapping m = *this;
        const float u = unitsPerPixel();
        m.center = {onWholePixels(center.x, u), onWholePixels(center.y, u)};
        return m;
    }

    // Normalised viewport coordinates: (0,0) bottom-left of the viewport, (1,1) top-right.
    Vec2 worldToViewport(Vec2 w) const {
        return {halfWidth > 0 ? (w.x - center.x) / (2 * halfWidth) + 0.5f : 0.5f,
                halfHeight > 0 ? (w.y - center.y) / (2 * halfHeight) + 0.5f : 0.5f};
    }
    Vec2 viewportToWorld(Vec2 v) const {
        return {center.x + (v.x - 0.5f) * 2 * halfWidth, center.y + (v.y - 0.5f) * 2 * halfHeight};
    }
    Vec2 worldToPixels(Vec2 w) const {
        Vec2 v = worldToViewport(w);
        return {pixels.x + v.x * pixels.w, pixels.y + v.y * pixels.h};
    }
    Vec2 pixelsToWorld(Vec2 p) const {
        Vec2 v{pixels.w > 0 ? (p.x - pixels.x) / pixels.w : 0.5f, pixels.h > 0 ? (p.y - pixels.y) / pixels.h : 0.5f};
        return viewportToWorld(v);
    }
};

}  // namespace engine
