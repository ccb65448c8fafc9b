#pragma once
// The boot scene's component: numbers are read and written the invariant way ("." as the
// decimal point, no grouping) from here on, then the intro scene opens.
#include "engine/core/Component.h"

namespace canopy {

class VelkoraScene : public engine::Component {
public:
    void start() override;
};

}  // namespace canopy
