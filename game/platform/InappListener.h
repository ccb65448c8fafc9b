#pragma once
// The game's store listener: a purchase the store delivers is credited through the bus
// (receive(INAPP_PURCHASE, productId)) exactly once, however often the store offers it.
// Initialisation and failures need nothing from the game.
#include "game/platform/CreditJournal.h"
#include "game/platform/services/StoreListener.h"

namespace canopy {

class InappListener : public StoreListener {
public:
    InappListener();
    Result ProcessPurchase(const StorePurchase& purchase) override;

private:
    CreditJournal journal_;
};

}  // namespace canopy
