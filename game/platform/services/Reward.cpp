/*
 * Redeems typed coupon codes against the configured hashes and keeps the used ones in a JSON list
 * on disk. Connect() stores the game, the device id and the callback before it opens the dialog,
 * because redeem() uses them later: the ids go into the record and the callback hears the gold.
 * The list is read from disk again on each check and on each write, so no copy in memory can go
 * stale.
 */
#include "game/platform/services/Reward.h"

#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Log.h"
#include "game/platform/services/CodeHash.h"
#include "game/platform/services/CouponDialog.h"
#include "game/platform/services/ServiceConfig.h"

namespace canopy {

namespace fs = std::filesystem;

namespace {
nlohmann::json readRedeemed() {
    std::error_code ec;
    if (!fs::exists(Reward::redeemedFile(), ec)) return nlohmann::json::array();
    std::string error;
    const auto text = engine::BoundedFile::read(Reward::redeemedFile(), 1 << 20, error);
    // Parsing without exceptions gives a discarded value for broken text, which is no array
    // either, so failed reads and bad JSON both end in the rename below.
    auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (j.is_array()) return j;
    // Keep an unreadable record aside rather than forget which codes were used.
    fs::path aside = Reward::redeemedFile();
    aside += ".unreadable";
    fs::rename(Reward::redeemedFile(), aside, ec);
    engine::Log::error(Reward::redeemedFile().string() + ": not a list of redeemed codes; kept as " +
                       aside.filename().string());
    return nlohmann::json::array();
}
}  // namespace

fs::path Reward::redeemedFile() { return engine::DataPaths::dataDir() / "Coupons" / "redeemed.json"; }

void Reward::Connect(const void*, const std::string& gameId, const std::string& uuid, Granted onGranted) {
    Reward* r = instance();
    r->gameId_ = gameId;
    r->uuid_ = uuid;
    r->onGranted_ = std::move(onGranted);
    // A second call while the dialog is up still replaces the ids and the callback, so the latest
    // caller hears the result.
    if (r->open_) return;  // the dialog is up already
    r->open_ = true;
    CouponDialog::open(r->gameObject());
}

void Reward::close() {
    open_ = false;
    onGranted_ = nullptr;
}

bool Reward::isRedeemed(const std::string& hash) const {
    // Entries that are not objects are skipped, since value() throws on them.
    for (const auto& e : readRedeemed())
        if (e.is_object() && e.value("hash", "") == hash) return true;
    return false;
}

bool Reward::keepRedeemed(const std::string& hash) {
    nlohmann::json list = readRedeemed();
    list.push_back({{"hash", hash}, {"game", gameId_}, {"device", uuid_}});
    std::error_code ec;
    fs::create_directories(redeemedFile().parent_path(), ec);
    std::string error;
    if (engine::AtomicFile::write(redeemedFile(), list.dump(2) + "\n", &error)) return true;
    engine::Log::error("redeemed coupon not kept: " + error);
    return false;
}

Reward::Result Reward::redeem(const std::string& code) {
    // Judged on the normalised form, so input that normalises to nothing is reported as Empty, not
    // as Unknown.
    if (CodeHash::normalise(code).empty()) return {Outcome::Empty, 0};
    const ServiceConfig& config = ServiceConfig::get();
    const std::string hash = CodeHash::ofCode(config.couponSalt, code);
    const CouponConfig* match = nullptr;
    for (const auto& c : config.coupons)
        if (c.hash == hash) match = &c;
    // An empty salt means that coupons are not configured, and then no code is accepted even if a
    // hash matches.
    if (!match || config.couponSalt.empty()) return {Outcome::Unknown, 0};
    if (isRedeemed(hash)) return {Outcome::AlreadyUsed, 0};
    // Grant only what could be recorded as used, so a code never pays twice.
    if (!keepRedeemed(hash)) return {Outcome::NotKept, 0};
    if (onGranted_) onGranted_(std::to_string(match->gold));
    return {Outcome::Granted, match->gold};
}

}  // namespace canopy
