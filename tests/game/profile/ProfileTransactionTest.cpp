// One write per operation: what an operation changes reaches the file in one save, or, when
// that save fails, is undone in memory too (the player is told), so the profile in memory and
// on disk never part; and the grants it took come back with the gold they brought.
#include "game/profile/ProfileTransaction.h"
#include "tests/game/profile/ProfileFixture.h"

namespace canopy::testing {
namespace {

class ProfileTransactions : public ProfileFixture {
protected:
    // Counts the profile's writes and fails them while `failing`.
    void watchWrites() {
        engine::AtomicFile::beforeReplace = [this](const std::filesystem::path&, const std::filesystem::path& target) {
            if (target != file()) return true;
            ++writes_;
            return !failing_;
        };
    }
    struct Seen {
        int gold, earthquakes;
        std::string day;
        bool order, coupon;
        bool operator==(const Seen&) const = default;
    };
    static Seen seen(const PlayerInfo& p) {
        return {p.getGold(), p.getItem(ITEM::EarthQuake), p.getLastContactToDay(), p.hasOrder("LOCAL.000007"),
                p.hasCoupon("c0ffee")};
    }
    // What a daily gift, a shop purchase and a store credit do, all in one operation.
    static bool everything(PlayerInfo& p) {
        ProfileTransaction t(p);
        p.setLastContactToDay("2024-05-01");
        p.addGold(30);
        p.useGold(450);
        p.buyItme(ITEM::EarthQuake, 3);
        p.recordOrder("LOCAL.000007");
        p.recordCoupon("c0ffee");
        return t.commit();
    }
    int writes_ = 0;
    bool failing_ = false;
};

TEST_F(ProfileTransactions, AnOperationOfManyChangesIsOneWrite) {
    PlayerInfo& p = profile();
    p.addGold(500);
    const long version = savedVersion();
    watchWrites();
    ASSERT_TRUE(everything(p));
    EXPECT_EQ(writes_, 1);
    EXPECT_EQ(savedVersion(), version + 1);
    const Seen after{700 + 30 - 450, 5, "2024-05-01", true, true};
    EXPECT_EQ(seen(p), after);
    EXPECT_EQ(seen(restart()), after);
}

TEST_F(ProfileTransactions, AFailedSaveUndoesTheWholeOperationAndTellsThePlayer) {
    PlayerInfo& p = profile();
    p.addGold(500);
    const Seen before = seen(p);
    const std::string onDisk = readText(file());
    watchWrites();
    failing_ = true;
    EXPECT_FALSE(everything(p));
    EXPECT_EQ(seen(p), before);
    EXPECT_EQ(readText(file()), onDisk);
    EXPECT_EQ(p.failedSaves(), 1);
    EXPECT_FALSE(p.addGold(5)) << "a single change fails and is undone the same way";
    EXPECT_EQ(p.getGold(), before.gold);

    failing_ = false;
    EXPECT_TRUE(everything(p));
    EXPECT_EQ(seen(restart()), (Seen{700 + 30 - 450, 5, "2024-05-01", true, true}));
}

TEST_F(ProfileTransactions, AnInnerStepLeftWithoutCommitUndoesTheOuterOne) {
    PlayerInfo& p = profile();
    const Seen before = seen(p);
    watchWrites();
    {
        ProfileTransaction outer(p);
        p.addGold(100);
        {
            ProfileTransaction inner(p);
            p.recordOrder("LOCAL.000007");
        }
        EXPECT_FALSE(outer.commit());
    }
    EXPECT_EQ(writes_, 0);
    EXPECT_EQ(seen(p), before);
    EXPECT_EQ(p.failedSaves(), 0) << "nothing failed to save";
}

TEST_F(ProfileTransactions, GrantsAreSavedAfterTheFixedRecordsAndReadBack) {
    writeRecords({{"gold", "10"},
                  {"grant", "order", "LOCAL.000003"},
                  {"grant", "coupon", "abc123"},
                  {"grant", "giftCard", "G-1"},  // a kind of grant a later game may know
                  {"grant", "order", "LOCAL.000003"}});
    PlayerInfo& p = profile();
    EXPECT_TRUE(p.loadProblem().empty());
    EXPECT_TRUE(p.hasOrder("LOCAL.000003"));
    EXPECT_TRUE(p.hasCoupon("abc123"));
    EXPECT_FALSE(p.hasOrder("G-1"));
    p.recordOrder("LOCAL.000004");

    const auto records = nlohmann::json::parse(readText(file()));
    ASSERT_GE(records.size(), 72u);
    EXPECT_EQ(records[68]["dataType"], "achievementSuccess") << "the fixed records keep their places";
    const nlohmann::json grants = {records[69], records[70], records[71]};
    EXPECT_EQ(grants, nlohmann::json::parse(R"([{"dataType":"grant","data1":"order","data2":"LOCAL.000003"},
        {"dataType":"grant","data1":"order","data2":"LOCAL.000004"},
        {"dataType":"grant","data1":"coupon","data2":"abc123"}])"));
    EXPECT_EQ(records.size(), 72u);
}

}  // namespace
}  // namespace canopy::testing
