#pragma once
// Bobs an interface element up and down (the arrow over the stage to be challenged, the
// gliders of the menu's sky), on real time so it moves under a paused game too.
#include "engine/core/Component.h"

namespace canopy {

class Bob : public engine::Component {
public:
    float height = 10;    // canvas units
    float period = 0.9f;  // seconds
    float speed = 1;      // how fast the period runs

    void start() override;
    void update() override;

private:
    float baseY_ = 0;
};

}  // namespace canopy
