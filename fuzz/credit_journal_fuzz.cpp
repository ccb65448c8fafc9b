// An earlier version's credit journal may be in the data folder, whole, damaged or made up:
// any bytes there must be taken into the profile or kept aside, never crash; an order waiting
// in the store is then credited at most once (not at all when the journal says it was), and
// the journal is gone from its place.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/AtomicFile.h"
#include "fuzz/FuzzWorld.h"
#include "game/manager/Adapter.h"
#include "game/platform/ConstantData.h"
#include "game/platform/CreditJournal.h"
#include "game/platform/InappListener.h"
#include "game/platform/services/InappManager.h"
#include "game/profile/PlayerInfo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    canopy::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    using namespace canopy;
    namespace CD = ConstantData;
    fuzz::startWith(CreditJournal::file(), data, size);
    const std::string ledger = std::string(R"({"nextOrder": 2, "pending": [{"order": "LOCAL.000001", "product": ")") +
                               CD::INAPP_PIDS[0] + R"("}]})";
    engine::AtomicFile::write(StoreLedger::file(), ledger);

    PlayerInfo* p = PlayerInfo::getInstance();
    if (!p) fuzz::broken("no profile");
    InappManager::Initialize({CD::INAPP_PIDS.begin(), CD::INAPP_PIDS.end()}, std::make_unique<InappListener>());
    InappManager::Restore();
    InappManager::Restore();
    const int gold = p->getGold();
    if (gold != 200 && gold != 200 + Adapter::kPackGold[0]) fuzz::broken("the waiting order was credited twice");
    if (!p->hasOrder("LOCAL.000001")) fuzz::broken("the waiting order is neither credited nor known as credited");
    if (p->orders().size() > CreditJournal::kMaxOrders + 2) fuzz::broken("more orders taken than a journal holds");
    std::error_code ec;
    if (fs::exists(fs::symlink_status(CreditJournal::file(), ec))) fuzz::broken("the journal is still in its place");
    fuzz::resetWorld();
    return 0;
}
