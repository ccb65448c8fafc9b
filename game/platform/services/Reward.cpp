/*
 * Checks a typed coupon code against the configured hashes and passes its gold to the game through
 * a callback. Connect() stores that callback and opens the dialog, redeem() does the check and the
 * grant, and close() drops the callback. Around the grant, redeem() notes the hash in a small JSON
 * list, first as pending and then as settled. Restore() goes through the pending entries of that
 * list and offers them to the game again.
 */
#include "game/platform/services/Reward.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/DataPaths.h"
#include "engine/core/KeptAside.h"
#include "engine/core/Log.h"
#include "game/platform/services/CodeHash.h"
#include "game/platform/services/CouponDialog.h"
#include "game/platform/services/ServiceConfig.h"

namespace canopy {

namespace fs = std::filesystem;

namespace {

// Upper-case digits are refused, since hashes are compared as plain strings and another spelling
// would never match.
bool isHash(const std::string& s) {
    return s.size() == 64 &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A missing, non-text or over-long value (more than 64 bytes) becomes "", so a bad game or device
// name does not cost the entry its hash.
std::string shortText(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_string() || it->get_ref<const std::string&>().size() > 64) return "";
    return it->get<std::string>();
}

// The pointer leads into the current configuration and must not be kept across
// ServiceConfig::set() or reload().
const CouponConfig* configured(const std::string& hash) {
    for (const auto& c : ServiceConfig::get().coupons)
        if (c.hash == hash) return &c;
    return nullptr;
}

}  // namespace

fs::path Reward::redeemedFile() { return engine::DataPaths::dataDir() / "Coupons" / "redeemed.json"; }

// Clears `out` first, so on false the caller holds an empty list. Single bad entries do not make
// it fail.
bool Reward::readList(std::string_view text, const std::string& source, std::vector<Entry>& out) {
    out.clear();
    std::string problem;
    auto j = engine::BoundedJson::parse(text, 3, problem);
    if (!j || !j->is_array()) return false;
    std::size_t index = 0, skipped = 0;
    for (const auto& e : *j) {
        ++index;
        const auto hash = e.is_object() ? e.find("hash") : e.end();
        if (!e.is_object() || hash == e.end() || !hash->is_string() || !isHash(hash->get<std::string>())) {
            // Only the first bad entry is logged, so a badly damaged file does not flood the log.
            if (skipped++ == 0)
                engine::Log::error(source + ": entry " + std::to_string(index) + " is not a redeemed code; left out");
            continue;
        }
        auto state = e.find("state");
        out.push_back({hash->get<std::string>(), shortText(e, "game"), shortText(e, "device"),
                       state != e.end() && state->is_string() && *state == "pending"});
    }
    // The oldest go first; a pending one is never dropped while the list has room for it.
    while (out.size() > kMaxListEntries) {
        // Takes the oldest settled entry, or the oldest of all when every one is pending. With 300
        // entries and 10 of them pending, 44 settled ones go and all 10 pending stay.
        auto done = std::find_if(out.begin(), out.end(), [](const Entry& x) { return !x.pending; });
        out.erase(done != out.end() ? done : out.begin());
    }
    return true;
}

// Gives an empty list when there is no file. One that cannot be read is moved aside first, so that
// the next writeList() does not replace it.
std::vector<Reward::Entry> Reward::loadList() {
    std::vector<Entry> list;
    std::error_code ec;
    // Looks at the path itself without following a link, so a link to a missing target goes on to
    // the read error instead of passing for no file.
    if (!fs::exists(fs::symlink_status(redeemedFile(), ec))) return list;
    std::string problem;
    auto text = engine::BoundedFile::read(redeemedFile(), kMaxListBytes, problem);
    if (text && readList(*text, redeemedFile().string(), list)) return list;
    if (text) problem = redeemedFile().string() + ": not a list of redeemed codes";
    // Kept aside rather than forgotten; the profile still knows which codes it used.
    std::string why;
    auto aside = engine::KeptAside::move(redeemedFile(), why);
    engine::Log::error(problem + (aside ? "; kept as " + aside->filename().string() : "; " + why));
    list.clear();
    return list;
}

bool Reward::writeList(const std::vector<Entry>& entries) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& e : entries) {
        nlohmann::ordered_json o{{"hash", e.hash}, {"game", e.game}, {"device", e.device}};
        // The state is written for pending entries alone; readList() takes a missing state as
        // settled.
        if (e.pending) o["state"] = "pending";
        list.push_back(std::move(o));
    }
    std::string error;
    if (engine::AtomicFile::write(redeemedFile(), list.dump(2) + "\n", &error)) return true;
    engine::Log::error("coupon list not written: " + error);
    return false;
}

// Removes the earlier entry for the hash before appending, so a code has one entry and moves to
// the newest end. A failed write is logged by writeList() and does not stop the caller.
void Reward::note(const std::string& hash, bool pending) const {
    std::vector<Entry> list = loadList();
    std::erase_if(list, [&](const Entry& e) { return e.hash == hash; });
    list.push_back({hash, gameId_, uuid_, pending});
    if (list.size() > kMaxListEntries) list.erase(list.begin());
    writeList(list);
}

void Reward::Connect(const void*, const std::string& gameId, const std::string& uuid, Granted onGranted) {
    Reward* r = instance();
    // Ids and callback are replaced even while the dialog is open, so a code entered afterwards
    // goes to the latest caller.
    r->gameId_ = gameId;
    r->uuid_ = uuid;
    r->onGranted_ = std::move(onGranted);
    if (r->open_) return;  // the dialog is up already
    r->open_ = true;
    CouponDialog::open(r->gameObject());
}

void Reward::close() {
    open_ = false;
    // Until the next Connect(), redeem() answers NotKept for a valid code.
    onGranted_ = nullptr;
}

void Reward::Restore(const Granted& onGranted) {
    std::vector<Entry> list = loadList();
    if (!onGranted || std::none_of(list.begin(), list.end(), [](const Entry& e) { return e.pending; })) return;
    bool changed = false;
    for (Entry& e : list) {
        if (!e.pending) continue;
        const CouponConfig* coupon = configured(e.hash);
        // The entry stays in the list as settled; it is just not offered again.
        if (!coupon) {
            engine::Log::error(redeemedFile().string() + ": a pending code that is no longer offered is dropped");
            e.pending = false;
            changed = true;
            continue;
        }
        // AlreadyTaken settles the entry as well, because the game then has the code on record.
        // NotSaved leaves it pending for the next start.
        if (onGranted(std::to_string(coupon->gold), e.hash) != Taken::NotSaved) {
            e.pending = false;
            changed = true;
        }
    }
    if (changed) writeList(list);
}

// The checks run from cheap to binding: blank input, unknown code, no callback. Nothing is written
// to the list until all of them pass.
Reward::Result Reward::redeem(const std::string& code) {
    if (CodeHash::normalise(code).empty()) return {Outcome::Empty, 0};
    const ServiceConfig& config = ServiceConfig::get();
    const std::string hash = CodeHash::ofCode(config.couponSalt, code);
    const CouponConfig* match = configured(hash);
    // The salt is tested here too, since a configuration installed with ServiceConfig::set() has
    // not gone through the checks of parse().
    if (!match || config.couponSalt.empty()) return {Outcome::Unknown, 0};
    if (!onGranted_) return {Outcome::NotKept, 0};
    // Noted before the game hears of it, so a redemption the game cannot save yet is offered
    // again at the next start; the game's answer decides whether it paid.
    note(hash, true);
    // On NotSaved the pending note is left in place on purpose. For a 500-gold code the callback
    // gets "500" and the hash, and the result carries 500 only if it answers Taken.
    const Taken taken = onGranted_(std::to_string(match->gold), hash);
    if (taken == Taken::NotSaved) return {Outcome::NotKept, 0};
    note(hash, false);
    if (taken == Taken::AlreadyTaken) return {Outcome::AlreadyUsed, 0};
    return {Outcome::Granted, match->gold};
}

}  // namespace canopy
