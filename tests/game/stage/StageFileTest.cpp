/*
 * Turns stage text into object records and checks both outcomes: a good file gives records and no
 * error, a malformed one gives an error and no records. Coordinates go through `StageFile::number`
 * before they are compared as floats. Two smaller tests cover stage names built from a number and
 * the text form of floats, which must read back to the same value. The calls are static functions
 * on text and numbers, so no scene is loaded here.
 */
#include <gtest/gtest.h>

#include "game/manager/GameManager.h"
#include "game/stage/StageFile.h"

namespace canopy {
namespace {

// The three pieces join into one JSON array, and the comma at the end of a piece belongs to the
// JSON. Quoted and bare numbers are mixed on purpose: `objectType` is "3" in the first record and
// 0 in the second.
const char* kGood =
    R"([{"objectTag":"WoodObject","objectType":"3","posX":1.5,"posY":"-2.25","dir":"90","name":"H0_1","jointName":"H0_0|H0_2","sizeX":"1","sizeY":1},)"
    R"({"objectTag":"TargetObject","objectType":0,"posX":"1E-05","posY":"2","dir":"0","name":null,"jointName":"ignored","sizeX":"1","sizeY":"1","freeze":7},)"
    R"({"objectTag":"Monkey","objectType":1,"posX":"-8","posY":"-3.4","dir":"0","name":"m","jointName":null,"sizeX":"1","sizeY":"1"}])";

TEST(StageFile, ReadsNumbersAsTextOrNumbersAndDefaultsFreeze) {
    auto r = StageFile::parse(kGood, "good.json");
    ASSERT_TRUE(r.ok()) << r.error;
    // An assertion rather than an expectation, because the indexing below needs three records.
    ASSERT_EQ(r.records.size(), 3u);
    const ObjectData& wood = r.records[0];
    EXPECT_EQ(wood.objectType, 3);
    EXPECT_FLOAT_EQ(StageFile::number(wood.posX), 1.5f);
    EXPECT_FLOAT_EQ(StageFile::number(wood.posY), -2.25f);
    EXPECT_EQ(wood.freeze, 0) << "a missing freeze reads as 0";
    EXPECT_EQ(wood.name, "H0_1");
    EXPECT_EQ(wood.jointName, "H0_0|H0_2");
    // A null name drops the joint name; a name without partners keeps none.
    EXPECT_FALSE(r.records[1].name);
    EXPECT_FALSE(r.records[1].jointName);
    EXPECT_EQ(r.records[1].freeze, 7);
    EXPECT_FLOAT_EQ(StageFile::number(r.records[1].posX), 1e-5f);
    EXPECT_EQ(r.records[2].name, "m");
    EXPECT_FALSE(r.records[2].jointName);
}

TEST(StageFile, RefusesMalformedFilesNamingTheProblem) {
    // Has no braces and no `sizeY`, so a case can close it as it is to get the missing field, or
    // append its own last fields first.
    const std::string rec =
        R"("objectTag":"WoodObject","objectType":0,"posX":"0","posY":"0","dir":"0","name":null,"jointName":null,"sizeX":"1")";
    struct Case {
        std::string text;
        std::string expect;
    } cases[] = {
        {"[{", "not valid JSON"},
        {"{}", "not a JSON array"},
        {"[1]", "record 1 is not an object"},
        {"[{" + rec + "}]", "record 1 has no \"sizeY\""},
        {"[{" + rec + R"(,"sizeY":"1,5"}])", "\"sizeY\" is not a finite decimal number"},
        {"[{" + rec + R"(,"sizeY":"NaN"}])", "\"sizeY\" is not a finite decimal number"},
        {"[{" + rec + R"(,"sizeY":"Infinity"}])", "\"sizeY\" is not a finite decimal number"},
        {"[{" + rec + R"(,"sizeY":"1e999"}])", "\"sizeY\" is not a finite decimal number"},
        {"[{" + rec + R"(,"sizeY":true}])", "\"sizeY\" is not a finite decimal number"},
        {"[{" + rec + R"(,"sizeY":"1","freeze":"x"}])", "\"freeze\" is not an integer"},
        {R"([{"objectTag":"WoodObject","objectType":"1.5","posX":"0","posY":"0","dir":"0","name":null,"jointName":null,"sizeX":"1","sizeY":"1"}])",
         "\"objectType\" is not an integer"},
        {std::string(40, '[') + std::string(40, ']'), "nesting deeper"},
    };
    for (const Case& c : cases) {
        auto r = StageFile::parse(c.text, "bad.json");
        EXPECT_FALSE(r.ok()) << c.text;
        // `rfind` with position 0 can match only at the front, so the message has to begin with
        // the file name given to `parse`.
        EXPECT_EQ(r.error.rfind("bad.json: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
        EXPECT_TRUE(r.records.empty());
    }
}

TEST(StageFile, FileNamesPadToFourDigits) {
    struct Case {
        int n;
        const char* name;
    } cases[] = {{1, "Data/map0001"}, {7, "Data/map0007"}, {550, "Data/map0550"}, {10000, "Data/map10000"}};
    // Four digits are a minimum width: 7 gains three zeros, while 10000 keeps its five digits.
    for (const Case& c : cases) EXPECT_EQ(GameManager::getStageFileName(c.n, false), c.name);
}

TEST(StageFile, FloatTextIsInvariantAndShortest) {
    EXPECT_EQ(ObjectData::floatText(1.5f), "1.5");
    // Negative zero loses its sign in the text.
    EXPECT_EQ(ObjectData::floatText(-0.0f), "0");
    EXPECT_EQ(ObjectData::floatText(0.1f), "0.1");
    EXPECT_EQ(ObjectData::floatText(1e-5f), "1E-05");
    // Compared exactly, not within a tolerance: the shortest text must still carry enough digits
    // to give back the same float.
    EXPECT_EQ(StageFile::parseFloat(ObjectData::floatText(3.14159f)).value(), 3.14159f);
}

}  // namespace
}  // namespace canopy
