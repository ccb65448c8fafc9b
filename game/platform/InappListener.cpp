#include "game/platform/InappListener.h"

#include "game/manager/Adapter.h"
#include "game/manager/MESSAGE.h"
#include "game/platform/services/InappManager.h"
#include "game/profile/PlayerInfo.h"

namespace canopy {

InappListener::InappListener() {
    journal_.load();
    if (PlayerInfo* profile = PlayerInfo::existing()) journal_.settle(profile->getGold());
}

StoreListener::Result InappListener::ProcessPurchase(const StorePurchase& purchase) {
    if (journal_.isCredited(purchase.orderId)) return Result::Complete;
    PlayerInfo* profile = PlayerInfo::existing();
    // Without a profile, or without a note of what is being credited, keep the purchase for later.
    if (!profile || !journal_.begin(purchase.orderId, profile->getGold())) return Result::Pending;
    Adapter::getInstance()->receive(static_cast<int>(MESSAGE::INAPP_PURCHASE), purchase.productId);
    InappManager::reachPoint("credited");
    journal_.finish(purchase.orderId);
    return Result::Complete;
}

}  // namespace canopy
