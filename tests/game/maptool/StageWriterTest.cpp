/*
 * Checks the text form of a stage without opening the tool: records are written, inspected as text
 * and parsed back to equal records. The angle helper of the map writer is checked beside it.
 */
#include <gtest/gtest.h>

#include "game/stage/MapWriter.h"
#include "game/stage/StageFile.h"

namespace canopy {
namespace {

TEST(StageWriter, WritesTenMembersInOrderWithoutWhiteSpaceAndReadsBack) {
    std::vector<ObjectData> records = {
        ObjectData("BackgroundType", 2, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0),
        ObjectData("WoodObject", 1, 2.15f, -3.3f, 90.0f, std::string("H0_1"), std::string("H0|H1_2"), 1.0f, 1.0f, 5),
        ObjectData("GroundObject", 26, 0.0f, -4.55f, 0.0f, std::string("1"), std::string(""), 1.5f, 0.25f, 0),
        ObjectData("TargetObject", 0, 1e-5f, 123.4567f, 359.5f, 1.0f, 1.0f, 0),
    };
    std::string text = StageFile::toText(records);
    EXPECT_TRUE(text.starts_with(
        R"([{"objectTag":"BackgroundType","objectType":2,"posX":"0","posY":"0","dir":"0","name":null,)"
        R"("jointName":null,"sizeX":"0","sizeY":"0","freeze":0},{"objectTag":"WoodObject","objectType":1,)"))
        << text;
    // Holds because no string in these records contains a space; a name with one would break this
    // check, not the format.
    EXPECT_EQ(text.find(' '), std::string::npos);
    auto back = StageFile::parse(text, "written");
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.records, records);
    EXPECT_EQ(records[3].posX, "1E-05");
}

TEST(StageWriter, AnglesAreWrittenFromZeroToBelow360) {
    // Whole turns are removed: -30 + 360 = 330 and 725 - 720 = 5. For -1e-6, adding 360 rounds to
    // exactly 360 in float, which is outside the range, so 0 is expected.
    struct Case {
        float in, out;
    } cases[] = {{0, 0}, {-30, 330}, {360, 0}, {725, 5}, {-1e-6f, 0}, {359.5f, 359.5f}, {-720, 0}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(MapWriter::positiveAngle(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace canopy
