#pragma once
// The in-app store: the products and prices of the configuration, a confirmation before each
// purchase, and delivery to the game's listener. A payment is recorded before delivery and
// cleared only when the listener has taken it; Restore() offers every payment still recorded
// again, all at once, so a purchase interrupted at any point is delivered on a later start.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/platform/services/ServiceObject.h"
#include "game/platform/services/StoreLedger.h"
#include "game/platform/services/StoreListener.h"

namespace canopy {

class InappManager : public ServiceObject<InappManager> {
public:
    static constexpr const char* kObjectName = "InappManager";

    static void Initialize(const std::vector<std::string>& productIds, std::unique_ptr<StoreListener> listener);
    static bool isInitialized();
    // The price text of `productId` as the store shows it ("$0.99"), or "" for an unknown one.
    static std::string GetPrice(const std::string& productId);
    // Asks the player to confirm buying `productId` (the store dialog); an unknown product or a
    // store that is not ready fails at once.
    static void Purchase(const std::string& productId);
    // Delivers every recorded payment the game has not taken yet.
    static void Restore();

    // The answer of the confirmation shown by Purchase (the store dialog).
    void confirmPurchase();
    void cancelPurchase();
    // The product waiting for confirmation, or "" when none.
    const std::string& awaitingConfirmation() const { return confirming_; }
    StoreListener* listener() const { return listener_.get(); }

    // Fault injection for tests: called at named points of a purchase ("paid", "credited",
    // "taken"); a test throws from it to end the "process" there.
    static inline std::function<void(std::string_view point)> faultPoint;
    static void reachPoint(std::string_view point) {
        if (faultPoint) faultPoint(point);
    }

private:
    // True when the listener took the purchase.
    bool deliver(const StorePurchase& purchase);
    std::uint64_t highestTakenOrder() const;
    std::vector<std::string> products_;
    std::unique_ptr<StoreListener> listener_;
    StoreLedger ledger_;
    std::string confirming_;
    int confirmingGold_ = 0;
    bool initialized_ = false;
};

}  // namespace canopy
