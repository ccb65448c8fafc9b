#include "game/platform/InappListener.h"

#include "game/manager/Adapter.h"
#include "game/manager/MESSAGE.h"
#include "game/platform/CreditJournal.h"
#include "game/platform/services/InappManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/ProfileTransaction.h"

namespace canopy {

PlayerInfo* InappListener::profile() {
    PlayerInfo* p = PlayerInfo::existing();
    if (!p) return nullptr;
    if (auto journal = CreditJournal::load()) {
        ProfileTransaction t(*p);
        for (const auto& id : journal->credited) p->recordOrder(id);
        // The rule the journal was kept by: gold that moved since the note came from that credit.
        if (journal->crediting && p->getGold() != journal->crediting->goldBefore)
            p->recordOrder(journal->crediting->orderId);
        if (t.commit()) CreditJournal::retire();
    }
    return p;
}

StoreListener::Result InappListener::ProcessPurchase(const StorePurchase& purchase) {
    return ProcessPurchases({purchase}).front();
}

std::vector<StoreListener::Result> InappListener::ProcessPurchases(const std::vector<StorePurchase>& purchases) {
    // Without a profile, keep the purchases for later.
    PlayerInfo* p = profile();
    std::vector<Result> results(purchases.size(), p ? Result::Complete : Result::Pending);
    if (!p) return results;
    ProfileTransaction credit(*p);
    bool credited = false;
    for (const StorePurchase& purchase : purchases) {
        if (p->hasOrder(purchase.orderId)) continue;
        Adapter::getInstance()->receive(static_cast<int>(MESSAGE::INAPP_PURCHASE), purchase.productId);
        p->recordOrder(purchase.orderId);
        credited = true;
    }
    // Not saved, nothing was credited (the player is told): the store offers them again.
    if (!credit.commit()) return std::vector<Result>(purchases.size(), Result::Pending);
    if (credited) InappManager::reachPoint("credited");
    return results;
}

std::vector<std::string> InappListener::takenOrders() const {
    PlayerInfo* p = profile();
    if (!p) return {};
    return {p->orders().ids().begin(), p->orders().ids().end()};
}

}  // namespace canopy
