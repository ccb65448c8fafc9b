#pragma once
// The store's record of payments, kept in <data folder>/Store/purchases.json and rewritten
// atomically at each change: a payment is written as pending before anyone hears of it and
// removed only once the game has taken the purchase, so a purchase that was paid for is
// never lost, whenever the process ends.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace canopy {

struct StorePurchase {
    std::string orderId;
    std::string productId;
};

class StoreLedger {
public:
    static constexpr std::uintmax_t kMaxBytes = 1 << 20;
    static std::filesystem::path file();
    // Reads the file; a missing file is an empty ledger. An unreadable one is kept aside
    // (never deleted) and reported, and the ledger starts empty.
    void load();
    const std::vector<StorePurchase>& pending() const { return pending_; }
    // Records a new payment; false (nothing recorded) when the file cannot be written.
    bool addPayment(const std::string& productId, StorePurchase& out);
    // The game has taken the purchase.
    bool finish(const std::string& orderId);

private:
    bool write();
    std::vector<StorePurchase> pending_;
    long nextOrder_ = 1;
};

}  // namespace canopy
