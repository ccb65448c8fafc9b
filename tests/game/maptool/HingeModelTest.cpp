#include <gtest/gtest.h>

#include "game/stage/HingeModel.h"

namespace canopy {
namespace {

ObjectData piece(const std::string& tag, float x) { return ObjectData(tag, 0, x, 0.0f, 0.0f, 1.0f, 1.0f, 0); }

// A bridge as the stage generator writes it: two ground anchors, and planks hinged to the
// next plank at their right end and to the previous one at their left end.
TEST(HingeModel, FindsChainsThatRebuildABridge) {
    std::vector<ObjectData> r = {piece("GroundObject", 0), piece("GroundObject", 5)};
    HingeLinks bridge(2);
    const int planks = 4;
    for (int i = 0; i < planks; ++i) {
        r.push_back(piece("WoodObject", 1.0f + static_cast<float>(i)));
        int self = 2 + i;
        int next = i + 1 < planks ? self + 1 : 1;
        int prev = i > 0 ? self - 1 : 0;
        bridge.push_back({{next, 1}, {prev, -1}});
        (void)self;
    }
    auto chains = HingeModel::chainsFor(bridge, r);
    ASSERT_TRUE(std::holds_alternative<std::vector<HingeModel::Chain>>(chains)) << std::get<std::string>(chains);
    const auto& c = std::get<std::vector<HingeModel::Chain>>(chains);
    EXPECT_EQ(HingeModel::fromChains(c, r.size()), bridge);
    EXPECT_TRUE(HingeModel::chainsProblem(c, r).empty()) << HingeModel::chainsProblem(c, r);
    // Hanging from the right anchor down to the first plank, then from the left anchor up.
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0], (HingeModel::Chain{1, {5, 4, 3, 2}}));
    EXPECT_EQ(c[1], (HingeModel::Chain{0, {2, 3, 4, 5}}));
}

TEST(HingeModel, RefusesHingesNoChainsCanWrite) {
    std::vector<ObjectData> r = {piece("GroundObject", 0), piece("WoodObject", 1), piece("WoodObject", 2),
                                 piece("TargetObject", 3), piece("WoodObject", 4)};
    struct Case {
        const char* what;
        HingeLinks hinges;
        const char* expect;
    } cases[] = {
        {"three hinges", {{}, {{0, 1}, {2, -1}, {4, 1}}, {}, {}, {}}, "at most two"},
        {"left end first", {{}, {{0, -1}}, {}, {}, {}}, "left end"},
        {"a circle", {{}, {{2, 1}}, {{1, 1}}, {}, {}}, "circle"},
        {"to itself", {{}, {{1, 1}}, {}, {}, {}}, "itself"},
        {"on a target", {{}, {}, {}, {{0, 1}}, {}}, "only blocks"},
        {"from a target", {{}, {{3, 1}}, {}, {}, {}}, "cannot start a chain"},
        {"twice to one", {{}, {{0, 1}, {0, -1}}, {}, {}, {}}, "twice"},
    };
    for (const Case& c : cases) {
        auto result = HingeModel::chainsFor(c.hinges, r);
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.what;
        EXPECT_NE(std::get<std::string>(result).find(c.expect), std::string::npos)
            << c.what << ": " << std::get<std::string>(result);
    }
}

TEST(HingeModel, ReadsHingesAsTheBuilderMakesThem) {
    // The first partner holds the right end, the second the left; a missing partner makes no
    // hinge but still counts for the side of the next; a null name makes none.
    std::vector<ObjectData> r = {piece("GroundObject", 0), piece("WoodObject", 1), piece("WoodObject", 2),
                                 piece("WoodObject", 3)};
    r[0].name = "0";
    r[0].jointName = "A";
    r[1].name = "B";
    r[1].jointName = "A|C";
    r[2].name = "C";
    r[2].jointName = "missing|B";
    r[3].jointName = "A";
    HingeLinks got = HingeModel::fromRecords(r, HingeModel::builtNames(r));
    EXPECT_EQ(got, (HingeLinks{{}, {{0, 1}, {2, -1}}, {{1, -1}}, {}}));
}

TEST(HingeModel, ChainsProblemNamesWhatCannotBeWritten) {
    std::vector<ObjectData> r = {piece("GroundObject", 0), piece("WoodObject", 1), piece("WoodObject", 2),
                                 piece("GroundObject", 3), piece("Monkey", 4)};
    // Block 1 starts chain 0 before it is a link of chain 1: its only hinge would be its left.
    EXPECT_NE(HingeModel::chainsProblem({{1, {2}}, {3, {1}}}, r).find("before it is a link"), std::string::npos);
    EXPECT_NE(HingeModel::chainsProblem({{4, {1}}}, r).find("only a block or ground"), std::string::npos);
    EXPECT_NE(HingeModel::chainsProblem({{0, {3}}}, r).find("only blocks"), std::string::npos);
    EXPECT_NE(HingeModel::chainsProblem({{0, {1}}, {3, {1}}, {2, {1}}}, r).find("at most two"), std::string::npos);
    EXPECT_TRUE(HingeModel::chainsProblem({{0, {1, 2}}, {3, {2}}}, r).empty());
}

}  // namespace
}  // namespace canopy
