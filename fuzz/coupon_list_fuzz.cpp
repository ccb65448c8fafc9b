// The coupon service's list sits in the data folder: any bytes there must be read or kept
// aside, never crash; what it offers again is paid at most once per code, never a code that
// is not offered, and a code already in the profile is never paid again.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzWorld.h"
#include "game/manager/Adapter.h"
#include "game/platform/ServiceStart.h"
#include "game/platform/services/CodeHash.h"
#include "game/platform/services/Reward.h"
#include "game/platform/services/ServiceConfig.h"
#include "game/profile/PlayerInfo.h"

namespace {

using namespace canopy;

// Two codes; the seeds name their hashes.
const ServiceConfig& config() {
    static const ServiceConfig c = [] {
        ServiceConfig s;
        s.couponSalt = "fuzz-salt";
        s.coupons = {{CodeHash::ofCode("fuzz-salt", "SPRING"), 250}, {CodeHash::ofCode("fuzz-salt", "AUTUMN"), 40}};
        return s;
    }();
    return c;
}

int goldOfCoupons(const PlayerInfo& p) {
    int gold = 0;
    for (const auto& c : config().coupons)
        if (p.hasCoupon(c.hash)) gold += c.gold;
    return gold;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::startWith(Reward::redeemedFile(), data, size);
    ServiceConfig::set(config());

    PlayerInfo* p = PlayerInfo::getInstance();
    if (!p) fuzz::broken("no profile");
    ServiceStart::afterWait();
    if (p->getGold() != 200 + goldOfCoupons(*p)) fuzz::broken("the list paid what no code brings");
    ServiceStart::afterWait();
    if (p->getGold() != 200 + goldOfCoupons(*p)) fuzz::broken("a code was paid twice");

    const bool had = p->hasCoupon(config().coupons[0].hash);
    Adapter::getInstance()->send(MESSAGE::REWARD);
    Reward* reward = Reward::existing();
    if (!reward) fuzz::broken("no coupon dialog");
    const Reward::Outcome o = reward->redeem("spring").outcome;
    if (o != (had ? Reward::Outcome::AlreadyUsed : Reward::Outcome::Granted))
        fuzz::broken("a typed code was not answered by what the profile holds");
    if (p->getGold() != 200 + goldOfCoupons(*p)) fuzz::broken("a typed code was paid twice");
    fuzz::resetWorld();
    ServiceConfig::reload();
    return 0;
}
