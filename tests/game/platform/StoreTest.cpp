// The store: a confirmed purchase is credited once; one interrupted at any point of its way
// (payment recorded, gold credited, purchase taken), or whose save failed, is credited exactly
// once on a later start; a ledger lost, replaced or hostile never reuses an order number nor
// credits an order twice.
#include <stdexcept>

#include "engine/core/AtomicFile.h"
#include "game/platform/CreditJournal.h"
#include "game/platform/InappListener.h"
#include "tests/game/platform/PlatformFixture.h"

namespace canopy::testing {
namespace {

namespace CD = ConstantData;

// A type of its own, so EXPECT_THROW accepts only the fault a test put in and not some other
// runtime_error from the store.
struct ProcessKilled : std::runtime_error {
    ProcessKilled() : std::runtime_error("killed") {}
};

// A purchase goes through the Adapter message, which names the pack, and then confirmPurchase(),
// which records the payment, credits the gold and takes the purchase. Tests that restart call
// restart(), openStore() and Restore() in that order, because the credit needs a profile to go to.
class Store : public PlatformFixture {
protected:
    // What the start-up does: the store with the game's listener; restore comes later.
    static void openStore() {
        // The index in a purchase message is a position in INAPP_PIDS, so the whole list is passed
        // in its own order. The store takes ownership of the listener.
        InappManager::Initialize(std::vector<std::string>(CD::INAPP_PIDS.begin(), CD::INAPP_PIDS.end()),
                                 std::make_unique<InappListener>());
    }
    // Valid only after openStore(), since it dereferences the existing manager.
    static InappManager& store() { return *InappManager::existing(); }
    // Loads a second ledger from the file, so it counts what a new process would find and not what
    // the running store holds in memory.
    static std::size_t pendingInLedger() {
        StoreLedger ledger;
        ledger.load();
        return ledger.pending().size();
    }
    // Buys pack `index` through the store dialog's confirmation.
    static void buy(int index) {
        // This only puts the pack up for confirmation; no payment is recorded until the next call.
        Adapter::getInstance()->send(MESSAGE::INAPP_PURCHASE, index);
        store().confirmPurchase();
    }
};

// One store goes through a confirmed purchase, a cancelled one and one for a pack that does not
// exist, so the gold must stay at the first total through the later steps.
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
    // Confirming after a cancel must do nothing, as no product is waiting any more.
    store().confirmPurchase();
    EXPECT_EQ(p.getGold(), gold + 1100);
    Adapter::getInstance()->send(MESSAGE::INAPP_PURCHASE, 9);
    EXPECT_EQ(store().awaitingConfirmation(), "") << "no such pack";
}

// At "paid" the restore still owes the gold. At "credited" the gold is in the profile but the
// order is still pending, so it must be taken without paying. At "taken" nothing is left to do.
// All three must end at 500 above the start.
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

        // The second start catches a restore that credits but leaves the order pending: that would
        // show 1000 above the start instead of 500.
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

// The first Restore() finds no profile to credit and must leave the order in the ledger. The
// second, with the profile loaded, pays it: 200 + 300.
TEST_F(Store, ARestoreBeforeTheProfileCanBeCreditedKeepsThePurchase) {
    profile();
    openStore();
    Adapter::getInstance()->send(MESSAGE::INAPP_PURCHASE, 0);
    InappManager::faultPoint = [](std::string_view at) {
        if (at == "paid") throw ProcessKilled();
    };
    EXPECT_THROW(store().confirmPurchase(), ProcessKilled);
    InappManager::faultPoint = nullptr;
    // restart() would bring a profile with it, so the new process is made by hand here.
    resetWorld();
    engine::SettingsStore::reload();
    openStore();  // no profile in this process yet
    InappManager::Restore();
    EXPECT_EQ(pendingInLedger(), 1u);
    PlayerInfo& p = profile();
    InappManager::Restore();
    EXPECT_EQ(p.getGold(), 200 + 300);
    EXPECT_EQ(pendingInLedger(), 0u);
}

TEST_F(Store, AFailedSaveCreditsNothingAndTheNextStartCreditsItOnce) {
    PlayerInfo& p = profile();
    openStore();
    // Returning false refuses the replacement. Only the profile's file is refused, so the ledger
    // can still record the payment.
    engine::AtomicFile::beforeReplace = [](const std::filesystem::path&, const std::filesystem::path& target) {
        return target != PlayerInfo::saveFile();
    };
    buy(0);
    // The gold in memory must go back as well; left at 500, it could be spent now or written by a
    // later save while the order is still due.
    EXPECT_EQ(p.getGold(), 200) << "undone with the save";
    EXPECT_FALSE(p.isPurchase());
    EXPECT_EQ(p.failedSaves(), 1) << "the player is told";
    EXPECT_EQ(pendingInLedger(), 1u) << "the store keeps the payment";
    engine::AtomicFile::beforeReplace = nullptr;

    // The first start pays the pending order, 200 + 300, and the second must find nothing more to
    // pay.
    for (int start = 0; start < 2; ++start) {
        PlayerInfo& again = restart();
        openStore();
        InappManager::Restore();
        EXPECT_EQ(again.getGold(), 500) << "start " << start;
        EXPECT_EQ(pendingInLedger(), 0u);
    }
}

// The ledger file is first deleted and then replaced by a false one. Both times the orders held in
// the profile must decide the next number and whether an order was paid already.
TEST_F(Store, ALedgerLostOrReplacedNeverReusesAnOrderNumberNorPaysTwice) {
    PlayerInfo& p = profile();
    openStore();
    buy(0);
    buy(0);
    ASSERT_EQ(p.getGold(), 800);
    // Order names are numbered from 1 with six digits, so the second purchase is LOCAL.000002.
    ASSERT_TRUE(p.hasOrder("LOCAL.000002"));
    const std::string twoOrders = readText(StoreLedger::file());

    // Lost: the next order is numbered above those the profile holds, and is credited.
    std::filesystem::remove(StoreLedger::file());
    // A pointer, because each restart gives another profile and a reference could not be moved to
    // it.
    PlayerInfo* again = &restart();
    openStore();
    buy(0);
    EXPECT_EQ(again->getGold(), 1100);
    // With no file to count from, the number follows the profile's highest order: 1 and 2 are
    // held, so the next is 3.
    EXPECT_TRUE(again->hasOrder("LOCAL.000003"));

    // Replaced by a copy naming an order credited already: taken without paying it again.
    writeText(StoreLedger::file(), R"({"nextOrder": 1, "pending": [{"order": "LOCAL.000002", "product": ")" +
                                       std::string(CD::INAPP_PIDS[5]) + R"("}]})");
    again = &restart();
    openStore();
    InappManager::Restore();
    EXPECT_EQ(again->getGold(), 1100);
    EXPECT_EQ(pendingInLedger(), 0u);
    buy(0);
    // The file says nextOrder 1, but the profile holds orders up to 3, so this purchase becomes 4
    // and brings 1100 to 1400.
    EXPECT_TRUE(again->hasOrder("LOCAL.000004"));
    EXPECT_EQ(again->getGold(), 1400);
    EXPECT_NE(twoOrders, readText(StoreLedger::file()));
}

// Works on a bare StoreLedger without a store or profile, so the result comes from the reading
// alone.
TEST_F(Store, HostileLedgersAreReadBoundedAndWhatDoesNotReadIsLeftOut) {
    const std::string pack = CD::INAPP_PIDS[0];
    std::string many = R"({"nextOrder": 5, "pending": [)";
    // Makes orders LOCAL.1001 to LOCAL.1150, more than the ledger may keep. The first kMaxPending
    // stay, and the next number is one above the last of them, whatever the file's own 5 says.
    for (int i = 1; i <= 150; ++i)
        many += (i > 1 ? "," : "") + std::string(R"({"order": "LOCAL.)") + std::to_string(1000 + i) +
                R"(", "product": ")" + pack + R"("})";
    many += "]}";
    struct Case {
        const char* what;
        std::string text;
        std::size_t pending;
        std::uint64_t next;
    } cases[] = {
        {"a counter at the 64-bit limit", R"({"nextOrder": 18446744073709551615, "pending": []})", 0, 1},
        {"a counter past it", R"({"nextOrder": 1e300, "pending": []})", 0, 1},
        {"entries of other shapes",
         R"({"nextOrder": 2, "pending": [5, {"order": 7}, {"order": "LOCAL.x", "product": "p"},
             {"order": "LOCAL.000009", "product": ")" +
             pack + R"("}]})",
         1, 10},
        {"more than may wait", many, StoreLedger::kMaxPending, 1000 + StoreLedger::kMaxPending + 1},
        {"nested deep", std::string(5000, '[') + std::string(5000, ']'), 0, 1},
    };
    // A counter with no usable successor falls back to 1. In the mixed list only LOCAL.000009 has
    // a readable order and product, so one entry stays and the counter rises from 2 to 10. The
    // deep nesting must give an empty ledger and not exhaust the stack.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreLedger ledger;
        ledger.read(c.text, "purchases.json");
        EXPECT_EQ(ledger.pending().size(), c.pending);
        EXPECT_EQ(ledger.nextOrder(), c.next);
    }
}

TEST_F(Store, AJournalOfAnEarlierVersionIsTakenIntoTheProfileOnce) {
    // An earlier version noted orders it credited, and one it was crediting when it ended.
    writeRecords({{"gold", "800"}, {"saveVersionCode", "4"}});
    writeText(CreditJournal::file(),
              R"({"credited": ["LOCAL.000001"], "crediting": {"order": "LOCAL.000002", "goldBefore": 500}})");
    writeText(StoreLedger::file(), R"({"nextOrder": 3, "pending": [{"order": "LOCAL.000002", "product": ")" +
                                       std::string(CD::INAPP_PIDS[0]) + R"("}]})");
    // The journal and ledger must be on disk before the profile is loaded, because their orders
    // are taken over from there.
    PlayerInfo& p = profile();
    openStore();
    InappManager::Restore();
    // The note says 500 before the credit and the profile holds 800, so order 2 counts as paid.
    // Restore() then takes it from the ledger; paying it again would give 1100.
    EXPECT_EQ(p.getGold(), 800) << "the gold moved since the note: that credit was made";
    EXPECT_TRUE(p.hasOrder("LOCAL.000001"));
    EXPECT_TRUE(p.hasOrder("LOCAL.000002"));
    // The journal goes once its orders are in the profile, so a later start cannot take it over a
    // second time.
    EXPECT_FALSE(std::filesystem::exists(CreditJournal::file()));
    EXPECT_EQ(pendingInLedger(), 0u);
}

}  // namespace
}  // namespace canopy::testing
