// services.json configures the store, links, coupons and adverts: any bytes must give a
// configuration that keeps to its rules (or an empty one) with a bounded list of problems,
// never crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzWorld.h"
#include "game/platform/services/ServiceConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace canopy;
    std::vector<std::string> problems;
    const ServiceConfig c =
        ServiceConfig::parse(std::string(reinterpret_cast<const char*>(data), size), "services.json", problems);
    if (problems.size() > ServiceConfig::kMaxProblems + 1) fuzz::broken("problems are not bounded");
    if (c.products.size() > ServiceConfig::kMaxEntries || c.coupons.size() > ServiceConfig::kMaxEntries ||
        c.moreGames.size() > ServiceConfig::kMaxEntries)
        fuzz::broken("lists are not bounded");
    for (const auto& p : c.products)
        if (p.id.empty() || p.price.empty() || p.currency.empty() || !std::isfinite(p.amount) || p.amount < 0)
            fuzz::broken("a product breaks its rules");
    for (const auto& k : c.coupons)
        if (k.hash.size() != 64 || k.gold <= 0 || k.gold > 1000000) fuzz::broken("a coupon breaks its rules");
    for (double s : {c.advertLoadSeconds, c.interstitialSeconds, c.rewardedSeconds})
        if (!(s >= 0 && s <= 60)) fuzz::broken("an advert time breaks its rules");
    for (const auto& g : c.moreGames)
        if (g.title.empty() || g.url.empty()) fuzz::broken("a more-games entry breaks its rules");
    return 0;
}
