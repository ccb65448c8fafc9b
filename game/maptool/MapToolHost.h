#pragma once
// Sits beside the map tool's editor state in "MapToolScene": when the scene starts it hands
// the editor to the session (which restores the kept layout), and switches the scene between
// design mode (nothing runs: no stage controller, no HUD, no launcher, time stands still) and
// test play (the stage controller, HUD and launcher run the laid-out stage).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace canopy {

class MapToolHost : public engine::Component {
public:
    engine::Ref<engine::GameObject> controller;             // the stage controller, off until play
    std::vector<engine::Ref<engine::GameObject>> playOnly;  // the HUD canvases

    void start() override;
    void beginPlay();
    void beginDesign();
};

}  // namespace canopy
