/*
 * Reads the services configuration (products, links, coupons, advert times, more games) from a
 * JSON resource and keeps one copy for the whole program. get() loads it on first use through
 * parse(), which leaves out bad entries, collects a message for each problem up to a limit, and
 * returns whatever was usable. get() then logs those messages. set() puts a ready-made
 * configuration in its place, and reload() empties the slot so that the next get() reads the
 * resource again.
 */
#include "game/platform/services/ServiceConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace canopy {

namespace {

constexpr const char* kResource = "Data/services";

// An empty optional means not loaded yet. Being local to the function, it is created on first use
// and does not depend on the start-up order of other globals.
std::optional<ServiceConfig>& current() {
    static std::optional<ServiceConfig> c;
    return c;
}

// Lower case only, as coupon hashes are later compared as plain strings.
bool isHexHash(const std::string& s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Missing and wrongly typed values both come back as "", so one empty() test in the caller covers
// every way a text can be absent.
std::string text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An absent key silently keeps the fallback, while a bad one keeps it and adds a message. Both
// ends are allowed: 0 and 60 pass, 61 does not. The list type is a template parameter because
// parse() passes a struct local to itself.
template <class Problems>
double seconds(const nlohmann::json& j, const char* key, double fallback, const std::string& where,
               Problems& problems) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 || it->get<double>() > 60) {
        problems.push_back(where + ": adverts." + key + " must be seconds from 0 to 60");
        return fallback;
    }
    return it->get<double>();
}

}  // namespace

// One bad section or entry does not stop the others from being read, so the result can be partly
// filled even when `found` has messages.
ServiceConfig ServiceConfig::parse(const std::string& source_text, const std::string& source,
                                   std::vector<std::string>& found) {
    ServiceConfig c;
    // Problems beyond the first few are counted into one line.
    struct Problems {
        std::vector<std::string>& out;
        std::size_t more = 0;
        // The limit applies to the size of the caller's list, including anything it held before
        // the call.
        void push_back(std::string line) {
            if (out.size() < kMaxProblems)
                out.push_back(std::move(line));
            else
                ++more;
        }
    } problems{found};
    auto finish = [&](ServiceConfig& config) -> ServiceConfig& {
        // Written to `found` directly, past the limit; through push_back() this line would itself
        // be counted and lost.
        if (problems.more) found.push_back(source + ": " + std::to_string(problems.more) + " more problems");
        return config;
    };
    std::string why;
    auto parsed = engine::BoundedJson::parse(source_text, kMaxDepth, why);
    if (!parsed || !parsed->is_object()) {
        problems.push_back(source + ": not a JSON object" + (parsed ? "" : " (" + why + ")"));
        return c;
    }
    const nlohmann::json& j = *parsed;
    // Counts accepted entries, so refused ones use up no room. The loops stop on false, which
    // keeps the message to one per list, and they ask only when another entry is waiting, so a
    // list that fits exactly gives no message.
    auto room = [&](const auto& list, const char* what) {
        if (list.size() < kMaxEntries) return true;
        problems.push_back(source + ": more than " + std::to_string(kMaxEntries) + " " + what +
                           "; the rest are left out");
        return false;
    };
    if (auto store = j.find("store"); store != j.end()) {
        // Looking up a key in a JSON value that is not an object gives end(), so this is valid
        // before the type check below.
        const auto products = store->find("products");
        if (!store->is_object() || products == store->end() || !products->is_array()) {
            problems.push_back(source + ": store.products must be a list");
        } else {
            for (std::size_t i = 0; i < products->size() && room(c.products, "products"); ++i) {
                const auto& p = (*products)[i];
                ProductConfig pc;
                // An entry that is not an object leaves the texts empty and falls into the same
                // refusal as an incomplete one.
                if (p.is_object()) {
                    pc.id = text(p, "id");
                    pc.price = text(p, "price");
                    pc.currency = text(p, "currency");
                    if (auto a = p.find("amount"); a != p.end() && a->is_number()) pc.amount = a->get<double>();
                }
                if (pc.id.empty() || pc.price.empty() || pc.currency.empty() || !std::isfinite(pc.amount) ||
                    pc.amount < 0) {
                    problems.push_back(source + ": store.products[" + std::to_string(i) +
                                       "] needs an id, a price text, an amount >= 0 and a currency");
                    continue;
                }
                c.products.push_back(std::move(pc));
            }
        }
    }
    // Links are optional: a missing or malformed section leaves the addresses empty without a
    // message.
    if (auto links = j.find("links"); links != j.end() && links->is_object()) {
        c.helpUrl = text(*links, "help");
        c.storePageUrl = text(*links, "storePage");
    }
    if (auto coupons = j.find("coupons"); coupons != j.end()) {
        const auto codes = coupons->is_object() ? coupons->find("codes") : coupons->end();
        c.couponSalt = coupons->is_object() ? text(*coupons, "salt") : "";
        // A file without a coupons section is accepted silently; one that has the section must
        // supply both parts, or no codes are read.
        if (c.couponSalt.empty() || codes == coupons->end() || !codes->is_array()) {
            problems.push_back(source + ": coupons needs a salt and a list of codes");
        } else {
            for (std::size_t i = 0; i < codes->size() && room(c.coupons, "coupon codes"); ++i) {
                const auto& e = (*codes)[i];
                CouponConfig cc;
                if (e.is_object()) {
                    cc.hash = text(e, "hash");
                    // Whole gold from 1 up; anything else (negative, huge) stays 0 and is refused.
                    if (auto g = e.find("gold"); g != e.end() && g->is_number_unsigned())
                        cc.gold = static_cast<int>(std::min<std::uint64_t>(g->get<std::uint64_t>(), 1000001));
                }
                // The amount was capped at 1000001 before the cast to int, so 5000000000 arrives
                // as 1000001 and is refused here instead of wrapping into a number that might
                // pass.
                if (!isHexHash(cc.hash) || cc.gold <= 0 || cc.gold > 1000000) {
                    problems.push_back(source + ": coupons.codes[" + std::to_string(i) +
                                       "] needs a lower-case hex SHA-256 hash and gold from 1 to 1000000");
                    continue;
                }
                c.coupons.push_back(std::move(cc));
            }
        }
    }
    if (auto ads = j.find("adverts"); ads != j.end() && ads->is_object()) {
        // The present value is passed as the fallback, so a missing or refused time keeps the
        // default of the config type.
        c.advertLoadSeconds = seconds(*ads, "loadSeconds", c.advertLoadSeconds, source, problems);
        c.interstitialSeconds = seconds(*ads, "interstitialSeconds", c.interstitialSeconds, source, problems);
        c.rewardedSeconds = seconds(*ads, "rewardedSeconds", c.rewardedSeconds, source, problems);
    }
    if (auto more = j.find("moreGames"); more != j.end() && more->is_array()) {
        for (const auto& g : *more) {
            if (!room(c.moreGames, "more-games entries")) break;
            if (!g.is_object() || text(g, "title").empty() || text(g, "url").empty()) {
                problems.push_back(source + ": every moreGames entry needs a title and a url");
                continue;
            }
            c.moreGames.push_back({text(g, "title"), text(g, "url")});
        }
    }
    return finish(c);
}

// The reference is to the shared copy, so neither it nor pointers into its lists should be held
// across set() or reload().
const ServiceConfig& ServiceConfig::get() {
    auto& c = current();
    if (!c) {
        std::vector<std::string> problems;
        const auto path = engine::Resources::textPath(kResource);
        // Messages name the file when its path is known, and the resource key otherwise.
        const std::string source = path ? path->string() : std::string(kResource);
        if (auto t = engine::Resources::loadText(kResource))
            c = parse(*t, source, problems);
        else {
            // The empty configuration is stored as well, so a missing resource is reported once
            // and not looked up on every call.
            c = ServiceConfig{};
            problems.push_back(source + ": missing; the store, coupons and links are unavailable");
        }
        for (const auto& p : problems) engine::Log::error(p);
    }
    return *c;
}

// The given values are taken as they are, without the checks of parse(), and stay until the next
// set() or reload().
void ServiceConfig::set(ServiceConfig config) { current() = std::move(config); }
// Reads nothing itself; the work and any messages come with the next get().
void ServiceConfig::reload() { current().reset(); }

// The first match wins, and parse() does not refuse repeated ids, so a later product with the same
// id is never found. Null means the id is unknown.
const ProductConfig* ServiceConfig::product(const std::string& id) const {
    for (const auto& p : products)
        if (p.id == id) return &p;
    return nullptr;
}

}  // namespace canopy
