#pragma once
// A short line at the bottom of the screen that says what a service just did ("Copied to the
// clipboard") or why it could not. It sits on its own persistent canvas above every scene,
// takes no touches, and fades after a few seconds of real time.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "game/platform/services/ServiceObject.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace canopy {

class ServiceNotice : public ServiceObject<ServiceNotice> {
public:
    static constexpr const char* kObjectName = "ServiceNotice";
    static constexpr double kShownSeconds = 3;

    static void show(const std::string& text);
    // The line shown now, "" when none.
    static std::string shown();

    void awake() override;

private:
    engine::Sequence fade();
    engine::Ref<engine::Text> text_;
    engine::Ref<engine::Image> back_;
    engine::Ref<engine::GameObject> panel_;
};

}  // namespace canopy
