#pragma once
// The intro scene's start-up component. In this order: the game manager (and with it the
// profile), the more-games module, the games service with a silent sign-in, the store with
// its listener, the app-event log's activation, the display settings; then, three seconds
// later, the store's restore, the terms agreement, the privacy consent, the adverts as the
// consent allows, and the main menu (through the more-games screen when one is due).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace canopy {

class Initializer : public engine::Component {
public:
    static constexpr double kWaitSeconds = 3;

    void start() override;

    // Starts the adverts from the kept consent string (where the region needs one).
    static void GetTcfStringCheck();
    // What follows the consent step.
    static void consentContinuation(bool value);

private:
    engine::Sequence startUp();
};

}  // namespace canopy
