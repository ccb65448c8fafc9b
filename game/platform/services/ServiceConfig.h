#pragma once
// The service modules' configuration, read once from the resource "Data/services": store
// prices, the help and store-page addresses, coupon hashes, advert timings and the
// more-games list. A missing or broken file is reported (naming the file and the problem)
// and the affected part stays empty, so the game still runs without it.
#include <cstddef>
#include <string>
#include <vector>

namespace canopy {

struct ProductConfig {
    std::string id;
    std::string price;  // as shown, "$0.99"
    double amount = 0;  // for the purchase event
    std::string currency;
};

struct CouponConfig {
    std::string hash;  // hex SHA-256 of salt + ":" + the normalised code
    int gold = 0;
};

struct MoreGameConfig {
    std::string title;
    std::string url;
};

struct ServiceConfig {
    // What a configuration may hold: at most this many products, coupons and more-games
    // entries, nested this deep; problems beyond kMaxProblems are counted, not listed.
    static constexpr std::size_t kMaxEntries = 256;
    static constexpr int kMaxDepth = 6;
    static constexpr std::size_t kMaxProblems = 20;

    std::vector<ProductConfig> products;
    std::string helpUrl;       // a web address, or a resource path such as "Help/index.html"
    std::string storePageUrl;  // "{package}" stands for the application identifier
    std::string couponSalt;
    std::vector<CouponConfig> coupons;
    double advertLoadSeconds = 1.5;
    double interstitialSeconds = 2;
    double rewardedSeconds = 5;
    std::vector<MoreGameConfig> moreGames;

    // The configuration of this run (read on first use).
    static const ServiceConfig& get();
    // Parses a configuration text; problems are appended to `problems` as "<source>: what".
    static ServiceConfig parse(const std::string& text, const std::string& source, std::vector<std::string>& problems);
    // Replaces the configuration of this run (tests); reload() reads the resource again.
    static void set(ServiceConfig config);
    static void reload();

    const ProductConfig* product(const std::string& id) const;
};

}  // namespace canopy
