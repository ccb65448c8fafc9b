#pragma once
// A picture (or a plain colour when it has no sprite) filling its rectangle. A horizontal
// fill shows the left fillAmount of it (progress bars). A negative scale mirrors the picture
// (a "previous" arrow is the "next" arrow turned over), and the fill then starts at the right.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageFill { None, Horizontal };

class Image : public Graphic {
public:
    Sprite sprite;
    ImageFill fill = ImageFill::None;
    float fillAmount = 1;  // 0..1, from the left

    void setSprite(const Sprite& s) { sprite = s; }
    void emit(DrawList& out, const Rect& screenRect, float canvasScale, Mirror mirror) override;
};

}  // namespace engine
