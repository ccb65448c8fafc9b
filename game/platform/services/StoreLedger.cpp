/*
 * Keeps the payments not yet finished, and the next order number, in memory and in a JSON file.
 * load() has to come before the first addPayment() or finish(), because write() replaces the whole
 * file with what is in memory.
 */
#include "game/platform/services/StoreLedger.h"

#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Log.h"

namespace canopy {

namespace fs = std::filesystem;

fs::path StoreLedger::file() { return engine::DataPaths::dataDir() / "Store" / "purchases.json"; }

// A missing file is a normal first start and leaves an empty ledger with orders from 1.
void StoreLedger::load() {
    pending_.clear();
    nextOrder_ = 1;
    std::error_code ec;
    if (!fs::exists(file(), ec)) return;
    std::string error;
    const auto text = engine::BoundedFile::read(file(), kMaxBytes, error);
    auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    bool ok = j.is_object() && j.contains("nextOrder") && j["nextOrder"].is_number_integer() && j.contains("pending") &&
              j["pending"].is_array();
    if (ok) {
        for (const auto& p : j["pending"]) {
            if (!p.is_object() || !p.contains("order") || !p["order"].is_string() || !p.contains("product") ||
                !p["product"].is_string()) {
                // One malformed entry rejects the whole file, which is then set aside complete
                // instead of being loaded in part.
                ok = false;
                break;
            }
            pending_.push_back({p["order"].get<std::string>(), p["product"].get<std::string>()});
        }
    }
    if (!ok) {
        pending_.clear();
        fs::path aside = file();
        aside += ".unreadable";
        fs::rename(file(), aside, ec);
        engine::Log::error(file().string() + ": not a purchase ledger; kept as " + aside.filename().string() +
                           ", purchases in it are not restored");
        return;
    }
    // A stored number below 1 is raised to 1.
    nextOrder_ = std::max<long>(1, j["nextOrder"].get<long>());
}

bool StoreLedger::write() {
    nlohmann::ordered_json j;
    j["nextOrder"] = nextOrder_;
    j["pending"] = nlohmann::ordered_json::array();
    for (const auto& p : pending_) j["pending"].push_back({{"order", p.orderId}, {"product", p.productId}});
    std::error_code ec;
    fs::create_directories(file().parent_path(), ec);
    std::string error;
    if (!engine::AtomicFile::write(file(), j.dump(2) + "\n", &error)) {
        engine::Log::error("purchase ledger not written: " + error);
        return false;
    }
    return true;
}

// Reports success only once the payment is on disk. If writing fails, the entry and the number are
// taken back, so memory matches the file again; `out` stays filled and must not be used.
bool StoreLedger::addPayment(const std::string& productId, StorePurchase& out) {
    char id[32];
    // Order 42 becomes "LOCAL.000042". Longer numbers widen the text, and even 19 digits fit the
    // buffer.
    std::snprintf(id, sizeof id, "LOCAL.%06ld", nextOrder_);
    out = {id, productId};
    pending_.push_back(out);
    ++nextOrder_;
    if (write()) return true;
    pending_.pop_back();
    --nextOrder_;
    return false;
}

// An unknown order removes nothing but still rewrites the file. If writing fails, the payment is
// gone from memory while the file on disk may still list it.
bool StoreLedger::finish(const std::string& orderId) {
    std::erase_if(pending_, [&](const StorePurchase& p) { return p.orderId == orderId; });
    return write();
}

}  // namespace canopy
