#pragma once
// A smoothed frame-time display on the text element of its own object: "16.7 ms (60 fps)".
// With the setting CANOPY_FRAME_CHECK = 1 the boot scene puts one in the top-left corner
// for the whole run.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace canopy {

class FrameCheck : public engine::Component {
public:
    static constexpr const char* kSettingKey = "CANOPY_FRAME_CHECK";
    // The persistent corner overlay.
    static FrameCheck& createOverlay();
    // The display line for a smoothed frame time in seconds.
    static std::string format(float seconds);

    float deltaTime = 0;

    void awake() override;
    void update() override;

private:
    engine::Ref<engine::Text> text;
};

}  // namespace canopy
