/*
 * Keeps the paid orders the game has not taken yet, and the next order number, in memory and in a
 * JSON file. load() passes the file's text to read() and moves a file it cannot use aside.
 * addPayment() and finish() change the list in memory and then have write() replace the whole
 * file. load() therefore has to come first, since a change made before it would overwrite the
 * stored orders with an almost empty list.
 */
#include "game/platform/services/StoreLedger.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/AtomicFile.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/DataPaths.h"
#include "engine/core/KeptAside.h"
#include "engine/core/Log.h"
#include "game/profile/GrantList.h"

namespace canopy {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kPrefix = "LOCAL.";
constexpr int kMaxDepth = 4;
}  // namespace

fs::path StoreLedger::file() { return engine::DataPaths::dataDir() / "Store" / "purchases.json"; }

// Accepts the prefix followed by one to twelve digits and nothing else. The length limit keeps the
// sum far below what 64 bits hold, so the loop needs no overflow check. Padding is not required:
// "LOCAL.42" and "LOCAL.000042" both give 42.
std::optional<std::uint64_t> StoreLedger::orderNumber(std::string_view id) {
    if (id.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    id.remove_prefix(kPrefix.size());
    if (id.empty() || id.size() > 12) return std::nullopt;
    std::uint64_t n = 0;
    for (char c : id) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return n;
}

std::string StoreLedger::orderId(std::uint64_t number) {
    char id[32];
    // Six digits is the least width, not a limit: 42 becomes "LOCAL.000042" and 1234567 becomes
    // "LOCAL.1234567".
    std::snprintf(id, sizeof id, "LOCAL.%06llu", static_cast<unsigned long long>(number));
    return id;
}

void StoreLedger::load() {
    pending_.clear();
    nextOrder_ = 1;
    std::error_code ec;
    // symlink_status looks at the name itself, so a link whose target is gone is not mistaken for
    // a missing ledger and goes on to the read below.
    if (!fs::exists(fs::symlink_status(file(), ec))) return;
    std::string problem;
    auto text = engine::BoundedFile::read(file(), kMaxBytes, problem);
    if (text && read(*text, file().string())) return;
    if (text) problem = file().string() + ": not a purchase ledger";
    pending_.clear();
    std::string why;
    // Moved away, the unusable file keeps its contents when the next write() creates a new ledger
    // under the old name.
    auto aside = engine::KeptAside::move(file(), why);
    engine::Log::error(problem + (aside ? "; kept as " + aside->filename().string() : "; " + why) +
                       ", the purchases in it are not restored");
}

bool StoreLedger::read(std::string_view text, const std::string& source) {
    pending_.clear();
    nextOrder_ = 1;
    std::string problem;
    auto j = engine::BoundedJson::parse(text, kMaxDepth, problem);
    if (!j || !j->is_object()) return false;
    std::uint64_t highest = 0;
    // A missing or unusable number leaves nextOrder_ at 1; the pending orders read below can still
    // raise it.
    if (auto it = j->find("nextOrder"); it != j->end()) {
        if (it->is_number_unsigned() && it->get<std::uint64_t>() >= 1 && it->get<std::uint64_t>() <= kMaxOrderNumber)
            nextOrder_ = it->get<std::uint64_t>();
        else
            engine::Log::error(source + ": \"nextOrder\" " + it->dump() +
                               " is no order number; numbers go on from the orders seen");
    }
    auto list = j->find("pending");
    // An object without a pending list still counts as a ledger, so "{}" reads as an empty one and
    // is not moved aside.
    if (list == j->end() || !list->is_array()) return true;
    std::size_t index = 0, skipped = 0;
    for (const auto& p : *list) {
        ++index;
        const auto order = p.is_object() ? p.find("order") : p.end();
        const auto product = p.is_object() ? p.find("product") : p.end();
        const bool ok = p.is_object() && order != p.end() && order->is_string() && product != p.end() &&
                        product->is_string() && orderNumber(order->get<std::string>()) &&
                        GrantList::isValidId(product->get<std::string>());
        if (!ok) {
            // Only the first bad entry is logged, with its position counted from 1; later ones are
            // dropped silently so that a damaged file does not flood the log.
            if (skipped++ == 0)
                engine::Log::error(source + ": pending entry " + std::to_string(index) +
                                   " is not an order of a product; left out");
            continue;
        }
        if (pending_.size() == kMaxPending) {
            engine::Log::error(source + ": more than " + std::to_string(kMaxPending) +
                               " pending orders; the rest are left out");
            break;
        }
        const std::string id = order->get<std::string>();
        // The first entry with an order id wins; a repeated one would offer the same purchase
        // twice.
        if (std::any_of(pending_.begin(), pending_.end(), [&](const StorePurchase& q) { return q.orderId == id; }))
            continue;
        highest = std::max(highest, *orderNumber(id));
        pending_.push_back({id, product->get<std::string>()});
    }
    // Keeps the next number above every order read: a stored 5 with "LOCAL.000009" pending becomes
    // 10. The cap leaves it at most at kMaxOrderNumber, where addPayment() refuses.
    if (highest >= nextOrder_) nextOrder_ = std::min(highest + 1, kMaxOrderNumber);
    return true;
}

bool StoreLedger::write() {
    nlohmann::ordered_json j;
    j["nextOrder"] = nextOrder_;
    j["pending"] = nlohmann::ordered_json::array();
    for (const auto& p : pending_) j["pending"].push_back({{"order", p.orderId}, {"product", p.productId}});
    std::string error;
    if (!engine::AtomicFile::write(file(), j.dump(2) + "\n", &error)) {
        engine::Log::error("purchase ledger not written: " + error);
        return false;
    }
    return true;
}

// Records the payment in memory and on disk before returning true. `out` is filled before the
// write, so it means a recorded order only when the result is true.
bool StoreLedger::addPayment(const std::string& productId, std::uint64_t takenAbove, StorePurchase& out) {
    if (pending_.size() >= kMaxPending) {
        engine::Log::error("purchase refused: " + std::to_string(kMaxPending) + " purchases wait for the game already");
        return false;
    }
    // With nextOrder_ at 8 and `takenAbove` at 12 the order gets 13, and 14 is kept as the next
    // number.
    const std::uint64_t number = std::max(nextOrder_, takenAbove + 1);
    // kMaxOrderNumber itself is not given out, so nextOrder_ can reach it at most, a value read()
    // still accepts.
    if (number >= kMaxOrderNumber) {
        engine::Log::error("purchase refused: the store's order numbers are used up");
        return false;
    }
    out = {orderId(number), productId};
    const std::uint64_t before = nextOrder_;
    pending_.push_back(out);
    nextOrder_ = number + 1;
    if (write()) return true;
    // Nothing reached the file, so the entry and the number are both taken back to keep memory in
    // step with it.
    pending_.pop_back();
    nextOrder_ = before;
    return false;
}

// Ids that are not pending are ignored, and when nothing was removed the file is left alone and
// the result is true. After a failed write the orders are gone from memory but still in the file,
// so a load() from that file brings them back as pending.
bool StoreLedger::finish(const std::vector<std::string>& orderIds) {
    const std::size_t before = pending_.size();
    std::erase_if(pending_, [&](const StorePurchase& p) {
        return std::find(orderIds.begin(), orderIds.end(), p.orderId) != orderIds.end();
    });
    return pending_.size() == before || write();
}

}  // namespace canopy
