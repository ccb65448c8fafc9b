/*
 * Holds the achievements and leaderboards as two compile-time tables and answers lookups by
 * scanning them from the top. In the achievement rows, steps equals count for goals reached
 * gradually, while the first clear of each mode, the three-star goal and the opening of hard mode
 * have 0 steps and unlock at once. The tables are constant and live as long as the program, so the
 * spans and pointers handed out stay valid and need no release. Callers get either a whole table
 * in its listed order or one row, with null for an unknown identifier.
 */
#include "game/platform/services/AchievementCatalog.h"

#include <array>

#include "game/platform/ConstantData.h"

namespace canopy {

namespace CD = ConstantData;

namespace {
using A = Achievements;
using G = AchievementInfo::Goal;
using M = LeaderboardInfo::Measure;

// In the order the achievements screen lists them: by mode, then stars.
constexpr std::array<AchievementInfo, 35> kAchievements{{
    {A::ACHI_STAGE_1_CLEAR, "ACHI_STAGE_1_CLEAR", CD::ACHI_STAGE_1_CLEAR, 0, G::ClearStages, GameMode::Normal, 1},
    {A::ACHI_STAGE_10_CLEAR, "ACHI_STAGE_10_CLEAR", CD::ACHI_STAGE_10_CLEAR, 10, G::ClearStages, GameMode::Normal, 10},
    {A::ACHI_STAGE_50_CLEAR, "ACHI_STAGE_50_CLEAR", CD::ACHI_STAGE_50_CLEAR, 50, G::ClearStages, GameMode::Normal, 50},
    {A::ACHI_STAGE_100_CLEAR, "ACHI_STAGE_100_CLEAR", CD::ACHI_STAGE_100_CLEAR, 100, G::ClearStages, GameMode::Normal,
     100},
    {A::ACHI_STAGE_300_CLEAR, "ACHI_STAGE_300_CLEAR", CD::ACHI_STAGE_300_CLEAR, 300, G::ClearStages, GameMode::Normal,
     300},
    {A::ACHI_STAGE_500_CLEAR, "ACHI_STAGE_500_CLEAR", CD::ACHI_STAGE_500_CLEAR, 500, G::ClearStages, GameMode::Normal,
     500},
    {A::ACHI_HARD_OPEN, "ACHI_HARD_OPEN", CD::ACHI_HARD_OPEN, 0, G::OpenHard, GameMode::Normal, 0},
    {A::ACHI_HARD_STAGE_1_CLEAR, "ACHI_HARD_STAGE_1_CLEAR", CD::ACHI_HARD_STAGE_1_CLEAR, 0, G::ClearStages,
     GameMode::Hard, 1},
    {A::ACHI_HARD_STAGE_10_CLEAR, "ACHI_HARD_STAGE_10_CLEAR", CD::ACHI_HARD_STAGE_10_CLEAR, 10, G::ClearStages,
     GameMode::Hard, 10},
    {A::ACHI_HARD_STAGE_50_CLEAR, "ACHI_HARD_STAGE_50_CLEAR", CD::ACHI_HARD_STAGE_50_CLEAR, 50, G::ClearStages,
     GameMode::Hard, 50},
    {A::ACHI_HARD_STAGE_100_CLEAR, "ACHI_HARD_STAGE_100_CLEAR", CD::ACHI_HARD_STAGE_100_CLEAR, 100, G::ClearStages,
     GameMode::Hard, 100},
    {A::ACHI_HARD_STAGE_300_CLEAR, "ACHI_HARD_STAGE_300_CLEAR", CD::ACHI_HARD_STAGE_300_CLEAR, 300, G::ClearStages,
     GameMode::Hard, 300},
    {A::ACHI_HARD_STAGE_500_CLEAR, "ACHI_HARD_STAGE_500_CLEAR", CD::ACHI_HARD_STAGE_500_CLEAR, 500, G::ClearStages,
     GameMode::Hard, 500},
    {A::ACHI_STR_STAGE_1_CLEAR, "ACHI_STR_STAGE_1_CLEAR", CD::ACHI_STR_STAGE_1_CLEAR, 0, G::ClearStages,
     GameMode::Strong, 1},
    {A::ACHI_STR_STAGE_10_CLEAR, "ACHI_STR_STAGE_10_CLEAR", CD::ACHI_STR_STAGE_10_CLEAR, 10, G::ClearStages,
     GameMode::Strong, 10},
    {A::ACHI_STR_STAGE_50_CLEAR, "ACHI_STR_STAGE_50_CLEAR", CD::ACHI_STR_STAGE_50_CLEAR, 50, G::ClearStages,
     GameMode::Strong, 50},
    {A::ACHI_STR_STAGE_100_CLEAR, "ACHI_STR_STAGE_100_CLEAR", CD::ACHI_STR_STAGE_100_CLEAR, 100, G::ClearStages,
     GameMode::Strong, 100},
    {A::ACHI_STR_STAGE_300_CLEAR, "ACHI_STR_STAGE_300_CLEAR", CD::ACHI_STR_STAGE_300_CLEAR, 300, G::ClearStages,
     GameMode::Strong, 300},
    {A::ACHI_STR_STAGE_500_CLEAR, "ACHI_STR_STAGE_500_CLEAR", CD::ACHI_STR_STAGE_500_CLEAR, 500, G::ClearStages,
     GameMode::Strong, 500},
    {A::ACHI_WIND_STAGE_1_CLEAR, "ACHI_WIND_STAGE_1_CLEAR", CD::ACHI_WIND_STAGE_1_CLEAR, 0, G::ClearStages,
     GameMode::Wind, 1},
    {A::ACHI_WIND_STAGE_10_CLEAR, "ACHI_WIND_STAGE_10_CLEAR", CD::ACHI_WIND_STAGE_10_CLEAR, 10, G::ClearStages,
     GameMode::Wind, 10},
    {A::ACHI_WIND_STAGE_50_CLEAR, "ACHI_WIND_STAGE_50_CLEAR", CD::ACHI_WIND_STAGE_50_CLEAR, 50, G::ClearStages,
     GameMode::Wind, 50},
    {A::ACHI_WIND_STAGE_100_CLEAR, "ACHI_WIND_STAGE_100_CLEAR", CD::ACHI_WIND_STAGE_100_CLEAR, 100, G::ClearStages,
     GameMode::Wind, 100},
    {A::ACHI_WIND_STAGE_300_CLEAR, "ACHI_WIND_STAGE_300_CLEAR", CD::ACHI_WIND_STAGE_300_CLEAR, 300, G::ClearStages,
     GameMode::Wind, 300},
    {A::ACHI_WIND_STAGE_500_CLEAR, "ACHI_WIND_STAGE_500_CLEAR", CD::ACHI_WIND_STAGE_500_CLEAR, 500, G::ClearStages,
     GameMode::Wind, 500},
    {A::ACHI_STAR_3_GET, "ACHI_STAR_3_GET", CD::ACHI_STAR_3_GET, 0, G::CollectStars, GameMode::Normal, 3},
    {A::ACHI_STAR_50_GET, "ACHI_STAR_50_GET", CD::ACHI_STAR_50_GET, 50, G::CollectStars, GameMode::Normal, 50},
    {A::ACHI_STAR_100_GET, "ACHI_STAR_100_GET", CD::ACHI_STAR_100_GET, 100, G::CollectStars, GameMode::Normal, 100},
    {A::ACHI_STAR_500_GET, "ACHI_STAR_500_GET", CD::ACHI_STAR_500_GET, 500, G::CollectStars, GameMode::Normal, 500},
    {A::ACHI_STAR_900_GET, "ACHI_STAR_900_GET", CD::ACHI_STAR_900_GET, 900, G::CollectStars, GameMode::Normal, 900},
    {A::ACHI_STAR_1500_GET, "ACHI_STAR_1500_GET", CD::ACHI_STAR_1500_GET, 1500, G::CollectStars, GameMode::Normal,
     1500},
    {A::ACHI_STAR_3000_GET, "ACHI_STAR_3000_GET", CD::ACHI_STAR_3000_GET, 3000, G::CollectStars, GameMode::Normal,
     3000},
    {A::ACHI_STAR_4000_GET, "ACHI_STAR_4000_GET", CD::ACHI_STAR_4000_GET, 4000, G::CollectStars, GameMode::Normal,
     4000},
    {A::ACHI_STAR_5000_GET, "ACHI_STAR_5000_GET", CD::ACHI_STAR_5000_GET, 5000, G::CollectStars, GameMode::Normal,
     5000},
    {A::ACHI_STAR_6000_GET, "ACHI_STAR_6000_GET", CD::ACHI_STAR_6000_GET, 6000, G::CollectStars, GameMode::Normal,
     6000},
}};

// One board per game mode for cleared stages, then one for stars. The star row carries
// GameMode::Normal only because the field needs a value; its measure does not depend on a mode.
// The array size must match the number of rows: a larger size would leave rows with a null id,
// which the lookup below cannot compare, and a smaller one does not compile.
constexpr std::array<LeaderboardInfo, 5> kLeaderboards{{
    {CD::LEADERBOARD_STAGE, M::ClearedStages, GameMode::Normal},
    {CD::LEADERBOARD_STAGE_HARD, M::ClearedStages, GameMode::Hard},
    {CD::LEADERBOARD_STAGE_STR, M::ClearedStages, GameMode::Strong},
    {CD::LEADERBOARD_STAGE_WIND, M::ClearedStages, GameMode::Wind},
    {CD::LEADERBOARD_STAR, M::Stars, GameMode::Normal},
}};
}  // namespace

// The span views the table itself without copying, so its order is the order the rows are written
// in. Moving a row moves it for whoever walks the span, though byId finds it just the same.
std::span<const AchievementInfo> AchievementCatalog::all() { return kAchievements; }

// Looks for the service identifier in the id field, not for the enum name in the name field. The
// result points into the table, so it must not be deleted, and two calls with the same id return
// the same address.
const AchievementInfo* AchievementCatalog::byId(std::string_view id) {
    // The comparison is between characters, not pointers, so an id read from a file or built at
    // run time matches too. It is exact and case-sensitive, and the view need not end in a null
    // character. If two rows shared an id, the first would win.
    for (const auto& a : kAchievements)
        if (id == a.id) return &a;
    // Callers must test for null before they read the row.
    return nullptr;
}

// Covers both kinds of board, so a caller has to look at measure before it uses mode.
std::span<const LeaderboardInfo> AchievementCatalog::leaderboards() { return kLeaderboards; }

// Works like byId but over the leaderboard table only: an achievement's identifier is not searched
// for here, and a leaderboard's is not searched for there.
const LeaderboardInfo* AchievementCatalog::leaderboard(std::string_view id) {
    for (const auto& b : kLeaderboards)
        if (id == b.id) return &b;
    return nullptr;
}

}  // namespace canopy
