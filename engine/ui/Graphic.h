#pragma once
// Base of the interface elements a canvas draws (Image, Text). A graphic needs a
// RectTransform on its object; without one it draws nothing and is never hit.
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    // Which axes a negative scale on the element or a parent turns over.
    struct Mirror {
        bool x = false, y = false;
    };
    // Appends this graphic's items for its rectangle in window pixels (origin bottom-left).
    virtual void emit(DrawList& out, const Rect& screenRect, float canvasScale, Mirror mirror) = 0;

    RectTransform* rectTransform() const { return gameObject().getComponent<RectTransform>(); }
    // Drawn and hit: enabled on an active object.
    bool shown() const { return isActiveAndEnabled(); }
};

// A solid or textured quad for a window-pixel rectangle (origin bottom-left), as a screen
// item in window pixels with y down. u0..u1 is the horizontal texture range and v0..v1 the
// vertical one (top to bottom); reversed ranges draw the picture mirrored.
DrawItem screenQuad(const Rect& r, Color c, TextureId texture, float u0 = 0, float u1 = 1, float v0 = 0, float v1 = 1);

}  // namespace engine
