// The store: a confirmed purchase is credited once; one interrupted at any point of its way
// (payment recorded, gold credited, purchase taken) is credited exactly once on a later start.
#include <stdexcept>

#include "game/platform/InappListener.h"
#include "tests/game/platform/PlatformFixture.h"

namespace canopy::testing {
namespace {

namespace CD = ConstantData;

// Follows a purchase from the message that names a pack, through the confirmation, to the gold in
// the profile and the ledger of unfinished purchases. A test sets InappManager::faultPoint to
// throw ProcessKilled at a named step, which ends confirmPurchase halfway as a killed process
// would. The hook is static, so it is cleared before the world is rebuilt over the same data. The
// store is then opened and Restore called, in that order, to finish the purchase.
struct ProcessKilled : std::runtime_error {
    ProcessKilled() : std::runtime_error("killed") {}
};

class Store : public PlatformFixture {
protected:
    // What the start-up does: the store with the game's listener; restore comes later.
    static void openStore() {
        InappManager::Initialize(std::vector<std::string>(CD::INAPP_PIDS.begin(), CD::INAPP_PIDS.end()),
                                 std::make_unique<InappListener>());
    }
    static InappManager& store() { return *InappManager::existing(); }
    static std::size_t pendingInLedger() {
        // A separate ledger loads the stored record, so the count shows what would survive the
        // process, not what the manager holds in memory.
        StoreLedger ledger;
        ledger.load();
        return ledger.pending().size();
    }
};

TEST_F(Store, AConfirmedPurchaseIsCreditedOnceAndACancelledOneNotAtAll) {
    // The store dialog's answers, given directly (ServiceScreens presses its buttons).
    PlayerInfo& p = profile();
    const int gold = p.getGold();
    openStore();
    Adapter::getInstance()->send(MESSAGE::INAPP_PURCHASE, 2);
    EXPECT_EQ(store().awaitingConfirmation(), CD::INAPP_PIDS[2]);
    EXPECT_EQ(p.getGold(), gold) << "nothing before the player confirms";
    store().confirmPurchase();
    EXPECT_EQ(p.getGold(), gold + 1100);
    EXPECT_EQ(pendingInLedger(), 0u);
    InappManager::Restore();
    EXPECT_EQ(p.getGold(), gold + 1100) << "a restore offers nothing taken already";

    Adapter::getInstance()->send(MESSAGE::INAPP_PURCHASE, 0);
    store().cancelPurchase();
    // Confirming after a cancel has nothing to act on, so the gold stays the same.
    store().confirmPurchase();
    EXPECT_EQ(p.getGold(), gold + 1100);
    Adapter::getInstance()->send(MESSAGE::INAPP_PURCHASE, 9);
    EXPECT_EQ(store().awaitingConfirmation(), "") << "no such pack";
}

TEST_F(Store, APurchaseInterruptedAnywhereIsCreditedExactlyOnceAfterARestart) {
    for (const char* point : {"paid", "credited", "taken"}) {
        SCOPED_TRACE(point);
        resetWorld();
        SetUp();
        const int gold = profile().getGold();
        openStore();
        Adapter::getInstance()->send(MESSAGE::INAPP_PURCHASE, 1);
        InappManager::faultPoint = [point](std::string_view at) {
            if (at == point) throw ProcessKilled();
        };
        EXPECT_THROW(store().confirmPurchase(), ProcessKilled);
        InappManager::faultPoint = nullptr;

        // The first start finishes the purchase and the second proves that nothing is left to
        // credit again: a kill at "credited" must end at gold + 500, not gold + 1000.
        for (int start = 0; start < 2; ++start) {
            PlayerInfo& p = restart();
            openStore();
            InappManager::Restore();
            EXPECT_EQ(p.getGold(), gold + 500) << "start " << start;
            EXPECT_TRUE(p.isPurchase());
            EXPECT_EQ(pendingInLedger(), 0u);
        }
    }
}

TEST_F(Store, ARestoreBeforeTheProfileCanBeCreditedKeepsThePurchase) {
    profile();
    openStore();
    Adapter::getInstance()->send(MESSAGE::INAPP_PURCHASE, 0);
    InappManager::faultPoint = [](std::string_view at) {
        if (at == "paid") throw ProcessKilled();
    };
    EXPECT_THROW(store().confirmPurchase(), ProcessKilled);
    InappManager::faultPoint = nullptr;
    resetWorld();
    engine::SettingsStore::reload();
    openStore();  // no profile in this process yet
    InappManager::Restore();
    // With no profile to take the gold, the restore must leave the purchase pending, or the player
    // would lose a paid pack.
    EXPECT_EQ(pendingInLedger(), 1u);
    PlayerInfo& p = profile();
    // Once the profile exists a second restore credits pack 0, 200 + 300 = 500, and empties the
    // ledger.
    InappManager::Restore();
    EXPECT_EQ(p.getGold(), 200 + 300);
    EXPECT_EQ(pendingInLedger(), 0u);
}

}  // namespace
}  // namespace canopy::testing
