#pragma once
// The stage background, scaled by the screen fitting. Scrolling and its animation come with
// the effects issue; the rig's own looping animation plays from the start.
#include "engine/core/Component.h"

namespace canopy {

class Background : public engine::Component {
public:
    void start() override;
};

}  // namespace canopy
