#pragma once
// What the store tells the game. ProcessPurchase answers whether the game has taken the
// purchase (Complete) or the store should offer it again later (Pending); ProcessPurchases
// takes several at once (a restore), so the game can take them all in one write.
#include <cstdint>
#include <string>
#include <vector>

#include "game/platform/services/StoreLedger.h"

namespace canopy {

class StoreListener {
public:
    enum class Result { Complete, Pending };
    virtual ~StoreListener() = default;
    virtual void OnInitialized() {}
    virtual void OnInitializeFailed(const std::string& /*reason*/) {}
    virtual Result ProcessPurchase(const StorePurchase& purchase) = 0;
    virtual std::vector<Result> ProcessPurchases(const std::vector<StorePurchase>& purchases) {
        std::vector<Result> out;
        for (const auto& p : purchases) out.push_back(ProcessPurchase(p));
        return out;
    }
    virtual void OnPurchaseFailed(const std::string& /*productId*/, const std::string& /*reason*/) {}
    // The ids of the orders the game holds as taken, so the store never numbers a new order
    // the same.
    virtual std::vector<std::string> takenOrders() const { return {}; }
};

}  // namespace canopy
