#pragma once
// What the store tells the game. ProcessPurchase answers whether the game has taken the
// purchase (Complete) or the store should offer it again later (Pending).
#include <string>

#include "game/platform/services/StoreLedger.h"

namespace canopy {

class StoreListener {
public:
    enum class Result { Complete, Pending };
    virtual ~StoreListener() = default;
    virtual void OnInitialized() {}
    virtual void OnInitializeFailed(const std::string& /*reason*/) {}
    virtual Result ProcessPurchase(const StorePurchase& purchase) = 0;
    virtual void OnPurchaseFailed(const std::string& /*productId*/, const std::string& /*reason*/) {}
};

}  // namespace canopy
