/*
 * Brings up the platform services in two steps, and runs both back to back for a start without the
 * intro. The store must be initialised in the first step before the second asks it to restore
 * payments. Results that arrive later, a sign-in or a coupon, reach the game through the Adapter.
 */
#include "game/platform/ServiceStart.h"

#include <memory>
#include <string>
#include <vector>

#include "game/manager/Adapter.h"
#include "game/manager/GameManager.h"
#include "game/manager/MESSAGE.h"
#include "game/platform/ConstantData.h"
#include "game/platform/InappListener.h"
#include "game/platform/Initializer.h"
#include "game/platform/SocialManager.h"
#include "game/platform/services/AdmobManager.h"
#include "game/platform/services/AppEvents.h"
#include "game/platform/services/InappManager.h"
#include "game/platform/services/MoreManager.h"
#include "game/platform/services/Reward.h"
#include "game/platform/services/UmpManager.h"

namespace canopy {

namespace CD = ConstantData;

// May be called again: the store's initialised state marks the whole step as done, and only the
// game manager is asked for each time.
void ServiceStart::begin() {
    GameManager::getInstance();
    // Once a process: the services live on persistent objects.
    if (InappManager::isInitialized()) return;
    MoreManager::Init(CD::PACKAGE_NAME);
    SocialManager* social = SocialManager::Instance();
    social->Initialize();
    // A failed silent sign-in is dropped here, so the game hears nothing of it.
    social->SignIn(true, [](bool success) {
        if (success) Adapter::getInstance()->receive(static_cast<int>(MESSAGE::SIGNIN));
    });
    InappManager::Initialize(std::vector<std::string>(CD::INAPP_PIDS.begin(), CD::INAPP_PIDS.end()),
                             std::make_unique<InappListener>());
    // When the module is not up yet, activation waits for init's callback.
    if (AppEvents::isInitialized())
        AppEvents::activateApp();
    else
        AppEvents::init([] { AppEvents::activateApp(); });
}

void ServiceStart::afterWait() {
    InappManager::Restore();
    Adapter* bus = Adapter::getInstance();
    Reward::Restore(
        [bus](const std::string& value, const std::string& codeId) { return bus->couponGranted(value, codeId); });
}

void ServiceStart::withoutScreens() {
    begin();
    afterWait();
    // The adverts come last, and only if the setting allows them and no consent form is due.
    if (!AdmobManager::advertsOff() && !UmpManager::needsForm()) Initializer::GetTcfStringCheck();
}

}  // namespace canopy
