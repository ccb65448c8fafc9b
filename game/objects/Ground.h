#pragma once
// A ground piece: raises dust where something lands hard on its top surface.
#include "engine/core/Component.h"

namespace canopy {

class Ground : public engine::Component {
public:
    static constexpr float kDustSpeed = 5;     // relative speed of a hard landing
    static constexpr float kTopMargin = 0.2f;  // how close to the top edge the contact must be

    void onCollisionEnter(const engine::Collision2D& collision) override;
};

}  // namespace canopy
