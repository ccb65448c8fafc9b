#pragma once
// The platform services every start needs, whichever scene it opens on. begin() is what the
// intro's start-up component does first: the game manager (and with it the profile), the
// more-games module, the games service with a silent sign-in, the store with the game's
// listener, the app events' activation. afterWait() is what it does after its wait: the
// store's payments and the coupons still waiting for the game are delivered.
//
// A start straight into a scene (--scene, --stage) skips the intro's screens, not its
// services: withoutScreens() runs both steps at once and starts the adverts as the kept
// consent allows (none while the region's consent form is still unanswered, since showing it
// is the intro's).
namespace canopy {

class ServiceStart {
public:
    static void begin();
    static void afterWait();
    static void withoutScreens();
};

}  // namespace canopy
