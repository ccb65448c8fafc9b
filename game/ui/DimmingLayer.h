#pragma once
// The dimming layer behind pop-ups (a router's `Blind`): a black full-screen picture that also
// catches every touch aimed at what lies beneath. A transparent one blocks without darkening.
#include "engine/core/Component.h"

namespace canopy {

class DimmingLayer : public engine::Component {
public:
    // Black with alpha `alpha`; shows the layer when hidden.
    void onBlind(float alpha);
    // Hides the layer when shown.
    void offBlind();
    // Moves the layer to sibling index `index` (pop-ups that must cover other pop-ups put it
    // directly below themselves).
    void sortingBlind(int index);
    bool isShown() const;
    float alpha() const;
};

}  // namespace canopy
