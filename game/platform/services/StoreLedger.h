#pragma once
// The store's record of payments, kept in <data folder>/Store/purchases.json and rewritten
// atomically at each change: a payment is written as pending before anyone hears of it and
// removed only once the game has taken the purchase, so a purchase that was paid for is
// never lost, whenever the process ends.
//
// Order ids are "LOCAL." and a number, never used twice: a new order takes the next number
// above every number the ledger has given and every one the game reports it has taken, so a
// ledger lost or replaced by an older copy cannot hand out a number the game already credited.
//
// The file is read like anything else in the data folder: bounded in size, nesting and count;
// entries that do not read are left out and named; a file that is not a ledger at all is kept
// aside and the ledger starts empty.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace canopy {

struct StorePurchase {
    std::string orderId;
    std::string productId;
};

class StoreLedger {
public:
    static constexpr std::uintmax_t kMaxBytes = 64 * 1024;
    // Payments waiting for the game; a new payment is refused while this many wait.
    static constexpr std::size_t kMaxPending = 100;
    // Order numbers stay below this (twelve digits), far from any integer's limit.
    static constexpr std::uint64_t kMaxOrderNumber = 999'999'999'999;
    static std::filesystem::path file();

    // Reads the file; a missing file is an empty ledger.
    void load();
    // The same, from text (`source` names it in messages); false when it is not a ledger at all.
    bool read(std::string_view text, const std::string& source);
    const std::vector<StorePurchase>& pending() const { return pending_; }
    std::uint64_t nextOrder() const { return nextOrder_; }

    // Records a new payment with a number above `takenAbove` too; false (nothing recorded)
    // when the file cannot be written or too many payments wait.
    bool addPayment(const std::string& productId, std::uint64_t takenAbove, StorePurchase& out);
    // The game has taken these purchases: one write for all.
    bool finish(const std::vector<std::string>& orderIds);

    // The number of an order id this ledger gives ("LOCAL.000042" is 42); nothing for others.
    static std::optional<std::uint64_t> orderNumber(std::string_view orderId);
    static std::string orderId(std::uint64_t number);

private:
    bool write();
    std::vector<StorePurchase> pending_;
    std::uint64_t nextOrder_ = 1;
};

}  // namespace canopy
