// The store's ledger sits in the data folder, where anything can replace it: any bytes there
// must be read (what does not read left out) or kept aside, never crash or hang; whatever it
// holds, each order is credited at most once, and a new purchase never takes the number of an
// order the profile holds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string_view>

#include "fuzz/FuzzWorld.h"
#include "game/manager/Adapter.h"
#include "game/platform/ConstantData.h"
#include "game/platform/InappListener.h"
#include "game/platform/services/InappManager.h"
#include "game/profile/PlayerInfo.h"

namespace {

using namespace canopy;
namespace CD = ConstantData;

// The gold the orders of `ledger` bring, each order once.
int goldOf(const StoreLedger& ledger) {
    int gold = 0;
    std::set<std::string> seen;
    for (const auto& p : ledger.pending()) {
        if (!seen.insert(p.orderId).second) continue;
        for (std::size_t i = 0; i < CD::INAPP_PIDS.size(); ++i)
            if (p.productId == CD::INAPP_PIDS[i]) gold += Adapter::kPackGold[i];
    }
    return gold;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::startWith(StoreLedger::file(), data, size);

    StoreLedger read;
    read.read(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (read.pending().size() > StoreLedger::kMaxPending) fuzz::broken("more pending orders than may wait");
    if (read.nextOrder() < 1 || read.nextOrder() > StoreLedger::kMaxOrderNumber)
        fuzz::broken("order number out of range");

    PlayerInfo* p = PlayerInfo::getInstance();
    if (!p) fuzz::broken("no profile");
    InappManager::Initialize({CD::INAPP_PIDS.begin(), CD::INAPP_PIDS.end()}, std::make_unique<InappListener>());
    const int start = p->getGold();
    InappManager::Restore();
    if (p->getGold() != start + goldOf(read)) fuzz::broken("the waiting orders were not credited exactly once");
    InappManager::Restore();
    if (p->getGold() != start + goldOf(read)) fuzz::broken("an order was credited twice");

    const auto before = p->orders().ids();
    const int gold = p->getGold();
    Adapter::getInstance()->send(MESSAGE::INAPP_PURCHASE, 0);
    if (InappManager* store = InappManager::existing()) store->confirmPurchase();
    if (p->orders().size() != before.size() + 1 || p->getGold() != gold + Adapter::kPackGold[0])
        fuzz::broken("a new purchase was not credited once");
    for (const auto& id : before)
        if (id == p->orders().ids().back()) fuzz::broken("a new order took a number already credited");
    fuzz::resetWorld();
    return 0;
}
