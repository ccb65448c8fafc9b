/*
 * Keeps at most one open note and a queue of credited order ids in memory, and rewrites the whole
 * JSON file whenever either changes. The owner calls load() first, then settle() once the player's
 * gold is known; after that each purchase goes through isCredited(), begin() and finish() in that
 * order.
 */
#include "game/platform/CreditJournal.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Log.h"

namespace canopy {

namespace fs = std::filesystem;

fs::path CreditJournal::file() { return engine::DataPaths::dataDir() / "Store" / "credited.json"; }

void CreditJournal::load() {
    open_.reset();
    credited_.clear();
    std::error_code ec;
    if (!fs::exists(file(), ec)) return;
    std::string error;
    const auto text = engine::BoundedFile::read(file(), kMaxBytes, error);
    // With exceptions turned off, broken JSON gives a discarded value and an unreadable file gives
    // null. Neither is an object, so both end in the error branch below with an empty journal.
    auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!j.is_object() || !j.contains("credited") || !j["credited"].is_array()) {
        engine::Log::error(file().string() + ": not a credit journal; starting a new one");
        return;
    }
    for (const auto& o : j["credited"])
        if (o.is_string()) credited_.push_back(o.get<std::string>());
    if (auto it = j.find("crediting"); it != j.end() && it->is_object() && it->contains("order") &&
                                       (*it)["order"].is_string() && it->contains("goldBefore") &&
                                       (*it)["goldBefore"].is_number_integer())
        open_ = Open{(*it)["order"].get<std::string>(), (*it)["goldBefore"].get<int>()};
}

void CreditJournal::settle(int goldNow) {
    if (!open_) return;
    if (goldNow != open_->goldBefore) {
        finish(open_->orderId);
        return;
    }
    // Gold still equal to the noted amount, say 500 then and 500 now, drops the note without
    // listing the order, so isCredited() stays false and a new delivery is credited.
    open_.reset();
    write();
}

bool CreditJournal::isCredited(const std::string& orderId) const {
    return std::find(credited_.begin(), credited_.end(), orderId) != credited_.end();
}

bool CreditJournal::begin(const std::string& orderId, int goldBefore) {
    // The note is set before write() because write() saves whatever open_ holds. If saving fails
    // it is taken back, and the caller must not credit the order.
    open_ = Open{orderId, goldBefore};
    if (write()) return true;
    open_.reset();
    return false;
}

bool CreditJournal::finish(const std::string& orderId) {
    open_.reset();
    // New ids go to the back, so the trim below drops the oldest: with 64 kept, a 65th pushes out
    // the first.
    credited_.push_back(orderId);
    while (credited_.size() > kKeptOrders) credited_.pop_front();
    return write();
}

bool CreditJournal::write() {
    nlohmann::ordered_json j;
    j["credited"] = credited_;
    if (open_) j["crediting"] = {{"order", open_->orderId}, {"goldBefore", open_->goldBefore}};
    std::error_code ec;
    fs::create_directories(file().parent_path(), ec);
    std::string error;
    if (!engine::AtomicFile::write(file(), j.dump(2) + "\n", &error)) {
        engine::Log::error("credit journal not written: " + error);
        return false;
    }
    return true;
}

}  // namespace canopy
