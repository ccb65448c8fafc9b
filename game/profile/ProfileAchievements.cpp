/*
 * Turns the saved state into messages for the games service and decides which achievement flag a
 * confirmation may set. Two tables drive both directions: a set of ids for each game mode and a
 * list of star steps. The report methods read them to send scores, unlocks and step counts, while
 * achievementRules flattens them into one list that confirmed searches by id. Nothing here changes
 * the state: flags are read to leave out what is already confirmed, and a new flag is handed back
 * to the caller. An unconfirmed achievement is therefore sent again by later reports until its
 * flag is set.
 */
#include "game/profile/ProfileAchievements.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "game/manager/Adapter.h"
#include "game/manager/MESSAGE.h"
#include "game/platform/ConstantData.h"

namespace canopy {

namespace CD = ConstantData;

namespace {

// The int flags are Achievements values used as indices into achievementSuccess; each goes with
// the id string that is sent for it.
struct StageAchievementSet {
    int firstClearFlag;
    const char* firstClear;
    const char* leaderboard;
    // 500, 300, 100, 50 and 10 clears, in the order they are reported.
    std::array<std::pair<int, const char*>, 5> steps;
};

// The sets are function statics, so the returned pointer stays valid for the rest of the run and
// the caller must not delete it.
const StageAchievementSet* stageAchievementsOf(GameMode mode) {
    using A = Achievements;
    auto f = [](A a) { return static_cast<int>(a); };
    // The flag and the id in a pair must name the same achievement. A mismatch would still
    // compile, and would then test one flag while reporting another.
    static const StageAchievementSet normal{f(A::ACHI_STAGE_1_CLEAR),
                                            CD::ACHI_STAGE_1_CLEAR,
                                            CD::LEADERBOARD_STAGE,
                                            {{{f(A::ACHI_STAGE_500_CLEAR), CD::ACHI_STAGE_500_CLEAR},
                                              {f(A::ACHI_STAGE_300_CLEAR), CD::ACHI_STAGE_300_CLEAR},
                                              {f(A::ACHI_STAGE_100_CLEAR), CD::ACHI_STAGE_100_CLEAR},
                                              {f(A::ACHI_STAGE_50_CLEAR), CD::ACHI_STAGE_50_CLEAR},
                                              {f(A::ACHI_STAGE_10_CLEAR), CD::ACHI_STAGE_10_CLEAR}}}};
    static const StageAchievementSet hard{f(A::ACHI_HARD_STAGE_1_CLEAR),
                                          CD::ACHI_HARD_STAGE_1_CLEAR,
                                          CD::LEADERBOARD_STAGE_HARD,
                                          {{{f(A::ACHI_HARD_STAGE_500_CLEAR), CD::ACHI_HARD_STAGE_500_CLEAR},
                                            {f(A::ACHI_HARD_STAGE_300_CLEAR), CD::ACHI_HARD_STAGE_300_CLEAR},
                                            {f(A::ACHI_HARD_STAGE_100_CLEAR), CD::ACHI_HARD_STAGE_100_CLEAR},
                                            {f(A::ACHI_HARD_STAGE_50_CLEAR), CD::ACHI_HARD_STAGE_50_CLEAR},
                                            {f(A::ACHI_HARD_STAGE_10_CLEAR), CD::ACHI_HARD_STAGE_10_CLEAR}}}};
    static const StageAchievementSet wind{f(A::ACHI_WIND_STAGE_1_CLEAR),
                                          CD::ACHI_WIND_STAGE_1_CLEAR,
                                          CD::LEADERBOARD_STAGE_WIND,
                                          {{{f(A::ACHI_WIND_STAGE_500_CLEAR), CD::ACHI_WIND_STAGE_500_CLEAR},
                                            {f(A::ACHI_WIND_STAGE_300_CLEAR), CD::ACHI_WIND_STAGE_300_CLEAR},
                                            {f(A::ACHI_WIND_STAGE_100_CLEAR), CD::ACHI_WIND_STAGE_100_CLEAR},
                                            {f(A::ACHI_WIND_STAGE_50_CLEAR), CD::ACHI_WIND_STAGE_50_CLEAR},
                                            {f(A::ACHI_WIND_STAGE_10_CLEAR), CD::ACHI_WIND_STAGE_10_CLEAR}}}};
    static const StageAchievementSet strong{f(A::ACHI_STR_STAGE_1_CLEAR),
                                            CD::ACHI_STR_STAGE_1_CLEAR,
                                            CD::LEADERBOARD_STAGE_STR,
                                            {{{f(A::ACHI_STR_STAGE_500_CLEAR), CD::ACHI_STR_STAGE_500_CLEAR},
                                              {f(A::ACHI_STR_STAGE_300_CLEAR), CD::ACHI_STR_STAGE_300_CLEAR},
                                              {f(A::ACHI_STR_STAGE_100_CLEAR), CD::ACHI_STR_STAGE_100_CLEAR},
                                              {f(A::ACHI_STR_STAGE_50_CLEAR), CD::ACHI_STR_STAGE_50_CLEAR},
                                              {f(A::ACHI_STR_STAGE_10_CLEAR), CD::ACHI_STR_STAGE_10_CLEAR}}}};
    switch (mode) {
        case GameMode::Normal:
            return &normal;
        case GameMode::Hard:
            return &hard;
        case GameMode::Wind:
            return &wind;
        case GameMode::Strong:
            return &strong;
    }
    // Reached when mode holds a number outside the four cases; reportStage then sends nothing.
    return nullptr;
}

// Star achievements in the order they are reported, with their thresholds.
struct StarAchievement {
    // Serves twice: reportStars caps the steps it sends at this number, and confirmed asks for at
    // least this many stars.
    int threshold;
    Achievements flag;
    const char* id;
};
constexpr std::array<StarAchievement, 9> kStarSteps{{
    {6000, Achievements::ACHI_STAR_6000_GET, CD::ACHI_STAR_6000_GET},
    {5000, Achievements::ACHI_STAR_5000_GET, CD::ACHI_STAR_5000_GET},
    {4000, Achievements::ACHI_STAR_4000_GET, CD::ACHI_STAR_4000_GET},
    {3000, Achievements::ACHI_STAR_3000_GET, CD::ACHI_STAR_3000_GET},
    {1500, Achievements::ACHI_STAR_1500_GET, CD::ACHI_STAR_1500_GET},
    {900, Achievements::ACHI_STAR_900_GET, CD::ACHI_STAR_900_GET},
    {500, Achievements::ACHI_STAR_500_GET, CD::ACHI_STAR_500_GET},
    {100, Achievements::ACHI_STAR_100_GET, CD::ACHI_STAR_100_GET},
    {50, Achievements::ACHI_STAR_50_GET, CD::ACHI_STAR_50_GET},
}};

// What a confirmed achievement needs before its flag is set.
struct AchievementRule {
    const char* id;
    Achievements flag;
    // Always asks for nothing more, Clears compares the clear count of mode with threshold, and
    // Stars compares the star total with threshold. The mode matters for Clears alone; the other
    // kinds carry Normal as a filler.
    enum { Always, Clears, Stars } kind;
    GameMode mode;
    int threshold;
};

// Built on the first call and shared afterwards: 6 unconditional rules, 4 modes times 5 clear
// steps and 9 star steps make 35.
const std::vector<AchievementRule>& achievementRules() {
    using A = Achievements;
    using R = AchievementRule;
    static const std::vector<R> rules = [] {
        std::vector<R> r{
            {CD::ACHI_STAGE_1_CLEAR, A::ACHI_STAGE_1_CLEAR, R::Always, GameMode::Normal, 0},
            {CD::ACHI_STAR_3_GET, A::ACHI_STAR_3_GET, R::Always, GameMode::Normal, 0},
            {CD::ACHI_HARD_OPEN, A::ACHI_HARD_OPEN, R::Always, GameMode::Normal, 0},
            {CD::ACHI_HARD_STAGE_1_CLEAR, A::ACHI_HARD_STAGE_1_CLEAR, R::Always, GameMode::Normal, 0},
            {CD::ACHI_STR_STAGE_1_CLEAR, A::ACHI_STR_STAGE_1_CLEAR, R::Always, GameMode::Normal, 0},
            {CD::ACHI_WIND_STAGE_1_CLEAR, A::ACHI_WIND_STAGE_1_CLEAR, R::Always, GameMode::Normal, 0},
        };
        for (GameMode m : {GameMode::Normal, GameMode::Hard, GameMode::Wind, GameMode::Strong}) {
            // Needs no null check, because the loop names just the four modes that have a set.
            const auto* set = stageAchievementsOf(m);
            // Runs parallel to steps, so entry i of both must mean the same count: i = 2 pairs 100
            // with the 100-clear flag. Reordering one without the other would confirm achievements
            // at the wrong counts.
            const std::array<int, 5> thresholds{500, 300, 100, 50, 10};
            for (std::size_t i = 0; i < 5; ++i)
                r.push_back({set->steps[i].second, static_cast<A>(set->steps[i].first), R::Clears, m, thresholds[i]});
        }
        for (const auto& s : kStarSteps) r.push_back({s.id, s.flag, R::Stars, GameMode::Normal, s.threshold});
        return r;
    }();
    return rules;
}

void sendUnlock(const char* id) { Adapter::getInstance()->send(MESSAGE::ACHIEVEMENTS_UNLOCK, std::string(id)); }
void sendSteps(const char* id, int steps) {
    Adapter::getInstance()->send(MESSAGE::ACHIEVEMENTS_STEP, std::string(id), steps);
}
// The score is 64 bits wide in the message, so the int counts of both callers are widened here.
void sendLeaderboard(const char* id, std::int64_t score) {
    Adapter::getInstance()->send(MESSAGE::LEADERBOARDS_UPLOAD, std::string(id), score);
}
bool flagSet(const ProfileState& s, Achievements a) { return s.achievementSuccess[static_cast<std::size_t>(a)]; }

}  // namespace

// Which modes are reportable is settled first, by the set lookup. The clear count is then
// dereferenced unchecked, so clearCount has to give a value for each of the four modes.
void ProfileAchievements::reportStage(const ProfileState& s, GameMode mode) {
    const auto* set = stageAchievementsOf(mode);
    if (!set) return;
    const int count = *s.clearCount(mode);
    // Without a clear there is nothing to report, not even a zero score.
    if (count <= 0) return;
    sendLeaderboard(set->leaderboard, count);
    if (!s.achievementSuccess[static_cast<std::size_t>(set->firstClearFlag)]) sendUnlock(set->firstClear);
    // The whole count goes out, not capped at the step's size: 120 clears are sent as 120 to each
    // step without a flag, the 10-clear one included.
    for (const auto& [flag, id] : set->steps)
        if (!s.achievementSuccess[static_cast<std::size_t>(flag)]) sendSteps(id, count);
    // Depends on the stage number reached, not on the clear count: at 99 nothing is sent, at 100
    // the unlock goes out.
    if (mode == GameMode::Normal && s.challengeStageNumber >= 100 && !flagSet(s, Achievements::ACHI_HARD_OPEN))
        sendUnlock(CD::ACHI_HARD_OPEN);
}

// Unlike the stage report, this has no early return for zero. With a total of 120 and no flags
// set, the leaderboard gets 120, the three-star unlock is sent, the steps from 6000 down to 500
// get 120, and the last two get 100 and 50.
void ProfileAchievements::reportStars(const ProfileState& s, int total) {
    sendLeaderboard(CD::LEADERBOARD_STAR, total);
    if (total > 2 && !flagSet(s, Achievements::ACHI_STAR_3_GET)) sendUnlock(CD::ACHI_STAR_3_GET);
    for (const auto& step : kStarSteps)
        if (!flagSet(s, step.flag)) sendSteps(step.id, std::min(total, step.threshold));
}

// Finds the rule by its id text, then tests its condition against the present state. An unknown id
// and a condition that does not hold give the same empty result. For example, the Hard 300-clear
// id with 120 Hard clears sets nothing, while the 100-clear id yields its flag.
std::optional<Achievements> ProfileAchievements::confirmed(const ProfileState& s, const std::string& id,
                                                           int totalStars) {
    const auto& rules = achievementRules();
    auto it = std::find_if(rules.begin(), rules.end(), [&](const AchievementRule& r) { return id == r.id; });
    if (it == rules.end()) return std::nullopt;
    bool holds = false;
    switch (it->kind) {
        case AchievementRule::Always:
            holds = true;
            break;
        case AchievementRule::Clears:
            holds = *s.clearCount(it->mode) >= it->threshold;
            break;
        case AchievementRule::Stars:
            holds = totalStars >= it->threshold;
            break;
    }
    return holds ? std::optional<Achievements>(it->flag) : std::nullopt;
}

int ProfileAchievements::percent(int max, int now) {
    // Both numbers become float before the multiplication, so a large now cannot overflow int.
    // With now 2 and max 3 this gives about 66.67, returned as 66; with now 7 and max 5 it gives
    // 140, capped to 100.
    float percent = static_cast<float>(now) * 100.0f / static_cast<float>(max);
    percent = std::min(100.0f, percent);
    // A zero maximum or absurd inputs give no finite share; report none rather than garbage.
    if (!std::isfinite(percent) || percent < -2147483520.0f) return 0;
    // Drops the fraction toward zero. The cap and the lower bound above keep the value inside
    // int's range, outside which this cast would be undefined.
    return static_cast<int>(percent);
}

}  // namespace canopy
