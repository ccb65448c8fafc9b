#pragma once
// The game's store listener: a purchase the store delivers is credited through the bus
// (receive(INAPP_PURCHASE, productId)) exactly once, however often the store offers it. The
// order's id goes into the profile in the same write as its gold, so the profile on disk
// knows at every moment whether it holds that order; only then is the purchase Complete.
// Initialisation and failures need nothing from the game.
#include "game/platform/services/StoreListener.h"

namespace canopy {

class PlayerInfo;

class InappListener : public StoreListener {
public:
    Result ProcessPurchase(const StorePurchase& purchase) override;
    std::vector<Result> ProcessPurchases(const std::vector<StorePurchase>& purchases) override;
    std::vector<std::string> takenOrders() const override;

private:
    // The profile, with an earlier version's journal of credited orders taken into it.
    static PlayerInfo* profile();
};

}  // namespace canopy
