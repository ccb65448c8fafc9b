#pragma once
// Draws the ParticleSystem on its own object as an interface element, above the pictures
// drawn before it in its canvas: particle offsets from the object's position are measured in
// particle units, `unitSize` canvas units each, from the centre of the element's rectangle.
// The system should run on unscaled time and stay out of the world (unscaledTime,
// drawnInWorld false), which awake() sets.
#include "engine/ui/Graphic.h"

namespace engine {

class ParticleGraphic : public Graphic {
public:
    ParticleGraphic() { raycastTarget = false; }

    float unitSize = 40;  // canvas units per particle unit

    void awake() override;
    void emit(DrawList& out, const Rect& screenRect, float canvasScale, Mirror mirror) override;
};

}  // namespace engine
