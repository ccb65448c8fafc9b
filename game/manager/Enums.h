/*
 * Defines integer codes for items, shapes, monkeys, game modes, texts, file types and
 * achievements, with counts and name tables beside them. The counts and tables are written by hand
 * rather than derived from the enumerators, so adding a value means updating them too. Names are
 * looked up by enumerator value, so the order of a table has to follow its enum.
 */
#pragma once
// The game's shared vocabulary. Values are plain integers in declaration order; stored files
// and messages carry the integer value.
#include <array>
#include <string_view>

namespace canopy {

enum class ITEM { EarthQuake = 0, SnowStorm = 1, TargetAcquisition = 2 };

enum class Shape {
    SRectangle = 0,
    MRectangle = 1,
    LRectangle = 2,
    XLRectangle = 3,
    Triangle = 4,
    RTriangle = 5,
    Square = 6,
    Circle = 7,
    QuarterCircle = 8,
};
constexpr int kShapeCount = 9;

enum class MonkeyType { Baby = 0, Cercopithecus, Papio, Macaca, Lemur, Nasalis, Hylobatidae, Gorilla };
constexpr int kMonkeyTypeCount = 8;

enum class GameMode { Normal = 0, Hard = 1, Wind = 2, Strong = 3 };

enum class Strings { ExitMain = 0, ExitStage, RetryStage, ReviewL, ReviewS1, ReviewS2, LackOfTotem, Reward };

enum class FILETTYPE { Tex = 0, Png = 1 };

// New entries belong at the end: one inserted before ACHI_STAR_1500_GET, which is 20, would shift
// that value and those after it.
enum class Achievements {
    ACHI_STAGE_1_CLEAR = 0,
    ACHI_STAGE_10_CLEAR,
    ACHI_STAGE_50_CLEAR,
    ACHI_STAGE_100_CLEAR,
    ACHI_STAGE_300_CLEAR,
    ACHI_STAR_3_GET,
    ACHI_STAR_50_GET,
    ACHI_STAR_100_GET,
    ACHI_STAR_500_GET,
    ACHI_STAR_900_GET,
    ACHI_STAGE_500_CLEAR,
    ACHI_STAGE_1000_CLEAR,
    ACHI_HARD_OPEN,
    ACHI_HARD_STAGE_1_CLEAR,
    ACHI_HARD_STAGE_10_CLEAR,
    ACHI_HARD_STAGE_50_CLEAR,
    ACHI_HARD_STAGE_100_CLEAR,
    ACHI_HARD_STAGE_300_CLEAR,
    ACHI_HARD_STAGE_500_CLEAR,
    ACHI_HARD_STAGE_1000_CLEAR,
    ACHI_STAR_1500_GET,
    ACHI_STAR_3000_GET,
    ACHI_STAR_4000_GET,
    ACHI_STAR_5000_GET,
    ACHI_STAR_6000_GET,
    ACHI_STR_STAGE_1_CLEAR,
    ACHI_STR_STAGE_10_CLEAR,
    ACHI_STR_STAGE_50_CLEAR,
    ACHI_STR_STAGE_100_CLEAR,
    ACHI_STR_STAGE_300_CLEAR,
    ACHI_STR_STAGE_500_CLEAR,
    ACHI_WIND_STAGE_1_CLEAR,
    ACHI_WIND_STAGE_10_CLEAR,
    ACHI_WIND_STAGE_50_CLEAR,
    ACHI_WIND_STAGE_100_CLEAR,
    ACHI_WIND_STAGE_300_CLEAR,
    ACHI_WIND_STAGE_500_CLEAR,
};
// One more than the last value, ACHI_WIND_STAGE_500_CLEAR = 36.
constexpr int kAchievementCount = 37;

constexpr std::array<std::string_view, 4> kGameModeNames = {"Normal", "Hard", "Wind", "Strong"};
constexpr std::array<std::string_view, 3> kItemNames = {"EarthQuake", "SnowStorm", "TargetAcquisition"};

// A cast integer can lie outside the enum, so the index is checked before the table is read: 3
// gives "Strong", while 4 or -1 gives "Unknown".
inline std::string_view gameModeName(GameMode m) {
    int i = static_cast<int>(m);
    return i >= 0 && i < 4 ? kGameModeNames[static_cast<std::size_t>(i)] : std::string_view("Unknown");
}
// The bound 4 also stands in gameModeName() and in the size of kGameModeNames; a fifth mode has to
// change all three.
inline bool isGameMode(GameMode m) {
    int i = static_cast<int>(m);
    return i >= 0 && i < 4;
}

}  // namespace canopy
