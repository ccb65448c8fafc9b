/*
 * Converts between the profile state and the text of its file. For saving, records lists the state
 * as typed string records and toText joins them into one JSON array. For loading, apply has
 * ProfileReader check the whole text, compares save versions, and then lets applyRecord put the
 * records over the state one by one. The reader answers for form and applyRecord for range, so a
 * malformed text changes nothing while an impossible number is corrected and noted. The device id
 * is written but has no key in the reader, so loading passes over it.
 */
#include "game/profile/ProfileCodec.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/manager/GameData.h"
#include "game/profile/ProfileReader.h"

namespace canopy {

namespace {

// ProfileReader::parseBool reads both words back and ignores their case.
const char* boolText(bool b) { return b ? "True" : "False"; }

// Corrections made while reading one file: a line each, up to a limit, so a file made of
// nothing but impossible values cannot flood the log.
class LoadNotes {
public:
    // Lives for the length of one apply call, so the closing line about unshown corrections is
    // logged when that call returns.
    explicit LoadNotes(std::string source) : source_(std::move(source)) {}
    ~LoadNotes() {
        // With 25 corrections, 20 have been logged one by one and this adds a line for the other
        // 5; with 20 or fewer it stays silent.
        if (count_ > kShown)
            engine::Log::error(source_ + ": " + std::to_string(count_ - kShown) + " more values corrected");
    }
    void add(const std::string& line) {
        // Counting goes on past the limit, since the destructor needs the full number.
        if (++count_ <= kShown) engine::Log::error(source_ + ": " + line);
    }

private:
    static constexpr int kShown = 20;
    std::string source_;
    int count_ = 0;
};

// The position is the reader's running count of list entries, starting at 1 and including entries
// of unknown kinds.
std::string recordText(const ProfileRecord& r) {
    return "record " + std::to_string(r.position) + " (\"" + std::string(ProfileReader::nameOf(r.key)) + "\")";
}

// Numbers that stand alone are clamped into their range. Records whose first value selects a stage
// or an index are dropped when it is out of range, because clamping would change the entry of some
// other stage or index.
void applyRecord(const ProfileRecord& r, ProfileState& s, std::optional<GameMode>& mode, LoadNotes& notes) {
    using S = ProfileState;
    constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
    // Stores the value clamped into lo..hi, noting any change.
    auto into = [&](int& field, std::int64_t lo, std::int64_t hi) {
        const std::int64_t v = std::clamp(r.first, lo, hi);
        if (v != r.first)
            notes.add(recordText(r) + " " + std::to_string(r.first) + " is outside " + std::to_string(lo) + " to " +
                      std::to_string(hi) + "; " + std::to_string(v) + " used");
        field = static_cast<int>(v);
    };
    // The last index of the needBonusPoint table. Taking it from the table's size keeps the limit
    // right when entries are added or removed.
    const std::int64_t kLastBonus =
        static_cast<std::int64_t>(std::tuple_size_v<decltype(GameData::needBonusPoint)>) - 1;
    // Covers all keys of the reader's table and has no default, so a new key needs its own case
    // here or its records are silently ignored.
    switch (r.key) {
        // Apply takes these three from the reader's own accessors. Returning here also keeps a
        // second saveVersionCode record from replacing the version already chosen.
        case ProfileKey::saveVersionCode:
        case ProfileKey::lastContactToDay:
        case ProfileKey::grant:
            return;
        case ProfileKey::mode:
            // The range is tested before the cast, so no number outside 0 to 3 becomes a GameMode.
            // An ignored record leaves an earlier valid one in force.
            if (r.first < 0 || r.first > 3)
                notes.add(recordText(r) + " names no game mode: " + std::to_string(r.first) + " ignored");
            else
                mode = static_cast<GameMode>(r.first);
            return;
        case ProfileKey::gold:
            return into(s.gold, 0, kIntMax);
        case ProfileKey::maxBonusArrayCount:
            return into(s.maxBonusArrayCount, 0, kLastBonus);
        case ProfileKey::bonusCount:
            return into(s.bonusCount, 0, kIntMax);
        case ProfileKey::itemNumber_EarthQuake:
            return into(s.itemNumber_EarthQuake, 0, kIntMax);
        case ProfileKey::itemNumber_SnowStorm:
            return into(s.itemNumber_SnowStorm, 0, kIntMax);
        case ProfileKey::itemNumber_TargetAcquisition:
            return into(s.itemNumber_TargetAcquisition, 0, kIntMax);
        case ProfileKey::challengeStageNumber:
            return into(s.challengeStageNumber, 1, S::kMaxChallengeStage);
        case ProfileKey::challengeHardStageNumber:
            return into(s.challengeHardStageNumber, 1, S::kMaxChallengeStage);
        case ProfileKey::challengeWindStageNumber:
            return into(s.challengeWindStageNumber, 1, S::kMaxChallengeStage);
        case ProfileKey::challengeStrongStageNumber:
            return into(s.challengeStrongStageNumber, 1, S::kMaxChallengeStage);
        case ProfileKey::reviewCount:
            return into(s.reviewCount, 0, kIntMax);
        case ProfileKey::clearStageCount:
            return into(s.clearStageCount, 0, S::kMaxStarStage);
        case ProfileKey::clearHardStageCount:
            return into(s.clearHardStageCount, 0, S::kMaxStarStage);
        case ProfileKey::clearWindStageCount:
            return into(s.clearWindStageCount, 0, S::kMaxStarStage);
        case ProfileKey::clearStrongStageCount:
            return into(s.clearStrongStageCount, 0, S::kMaxStarStage);
        // The per-mode totals are taken as written; they are not added up again from the star
        // records.
        case ProfileKey::starCountNormal:
            return into(s.starCountArray[0], 0, S::kMaxModeStars);
        case ProfileKey::starCountHard:
            return into(s.starCountArray[1], 0, S::kMaxModeStars);
        case ProfileKey::starCountWind:
            return into(s.starCountArray[2], 0, S::kMaxModeStars);
        case ProfileKey::starCountStrong:
            return into(s.starCountArray[3], 0, S::kMaxModeStars);
        case ProfileKey::isBgm:
            // The reader has already turned the word into 0 or 1.
            s.isBgm = r.first != 0;
            return;
        case ProfileKey::isEffect:
            s.isEffect = r.first != 0;
            return;
        case ProfileKey::isPurchase:
            s._isPurchase = r.first != 0;
            return;
        case ProfileKey::star:
        case ProfileKey::star_hard:
        case ProfileKey::star_wind:
        case ProfileKey::star_strong: {
            if (r.first < 1 || r.first > S::kMaxStarStage) {
                notes.add(recordText(r) + " for stage " + std::to_string(r.first) + " dropped: stages run 1 to " +
                          std::to_string(S::kMaxStarStage));
                return;
            }
            // The stage is known to be good at this point, so a strange star count is clamped
            // rather than costing the player the whole entry.
            const std::int64_t stars = std::clamp<std::int64_t>(r.second, 0, S::kMaxStarCount);
            if (stars != r.second)
                notes.add(recordText(r) + " of stage " + std::to_string(r.first) + " has " + std::to_string(r.second) +
                          " stars, outside 0 to 3; " + std::to_string(stars) + " used");
            const GameMode m = r.key == ProfileKey::star        ? GameMode::Normal
                               : r.key == ProfileKey::star_hard ? GameMode::Hard
                               : r.key == ProfileKey::star_wind ? GameMode::Wind
                                                                : GameMode::Strong;
            // Both numbers have been brought into range above, so narrowing them to int loses
            // nothing.
            s.starList(m)->merge({static_cast<int>(r.first), static_cast<int>(stars)});
            return;
        }
        case ProfileKey::firstClearList:
        case ProfileKey::achievementSuccess: {
            const bool first = r.key == ProfileKey::firstClearList;
            const std::int64_t size = first ? S::kFirstClearCount : kAchievementCount;
            // Must come before the array access below, since the index is taken straight from the
            // file. The last index allowed is size - 1.
            if (r.first < 0 || r.first >= size) {
                notes.add(recordText(r) + " index " + std::to_string(r.first) + " dropped: indices run 0 to " +
                          std::to_string(size - 1));
                return;
            }
            (first ? s.firstClearList[static_cast<std::size_t>(r.first)]
                   : s.achievementSuccess[static_cast<std::size_t>(r.first)]) = r.second != 0;
            return;
        }
    }
}

}  // namespace

// Names are spelled out here and again in the reader's key table; a name changed on one side alone
// would be skipped as unknown on loading.
std::vector<SaveData> ProfileCodec::records(const ProfileState& s, GameMode mode, const std::string& uuid) {
    std::vector<SaveData> out;
    // The 69 covers the 26 single records and one for each first-clear and achievement flag. It is
    // a size hint: a wrong number costs a reallocation, not a record. The size limit in the header
    // counts the same records and does have to keep up.
    out.reserve(69 + s.starSet.size() + s.starHardSet.size() + s.starWindSet.size() + s.starStrongSet.size() +
                s.orders.size() + s.coupons.size());
    auto add = [&](const char* type, std::string value) { out.emplace_back(type, std::move(value)); };
    auto num = [](auto v) { return std::to_string(v); };
    add("saveVersionCode", num(s.saveVersionCode));
    add("gold", num(s.gold));
    add("maxBonusArrayCount", num(s.maxBonusArrayCount));
    add("bonusCount", num(s.bonusCount));
    add("itemNumber_EarthQuake", num(s.itemNumber_EarthQuake));
    add("itemNumber_SnowStorm", num(s.itemNumber_SnowStorm));
    add("itemNumber_TargetAcquisition", num(s.itemNumber_TargetAcquisition));
    add("challengeStageNumber", num(s.challengeStageNumber));
    add("challengeHardStageNumber", num(s.challengeHardStageNumber));
    add("challengeWindStageNumber", num(s.challengeWindStageNumber));
    add("challengeStrongStageNumber", num(s.challengeStrongStageNumber));
    add("clearStageCount", num(s.clearStageCount));
    add("clearHardStageCount", num(s.clearHardStageCount));
    add("clearWindStageCount", num(s.clearWindStageCount));
    add("clearStrongStageCount", num(s.clearStrongStageCount));
    add("reviewCount", num(s.reviewCount));
    add("uuid", uuid);
    add("lastContactToDay", s.lastContactToDay);
    add("isBgm", boolText(s.isBgm));
    add("isEffect", boolText(s.isEffect));
    add("isPurchase", boolText(s._isPurchase));
    add("mode", num(static_cast<int>(mode)));
    add("starCountNormal", num(s.starCountArray[0]));
    add("starCountHard", num(s.starCountArray[1]));
    // Strong is index 3 and Wind index 2, the same places applyRecord fills. The records are found
    // by name, so their order in the file does not matter.
    add("starCountStrong", num(s.starCountArray[3]));
    add("starCountWind", num(s.starCountArray[2]));
    auto addStars = [&](const char* type, const StarSetList& list) {
        for (const auto& e : list.entries()) out.emplace_back(type, num(e.stageNumber), num(e.starCount));
    };
    addStars("star", s.starSet);
    addStars("star_hard", s.starHardSet);
    addStars("star_wind", s.starWindSet);
    addStars("star_strong", s.starStrongSet);
    // Entries that are false are written too, so loading a file also clears flags that were set in
    // the state.
    for (std::size_t i = 0; i < s.firstClearList.size(); ++i)
        out.emplace_back("firstClearList", num(i), boolText(s.firstClearList[i]));
    for (std::size_t i = 0; i < s.achievementSuccess.size(); ++i)
        out.emplace_back("achievementSuccess", num(i), boolText(s.achievementSuccess[i]));
    // A grant carries its kind in data1 and its id in data2, so both lists share one record type.
    for (const auto& id : s.orders.ids()) out.emplace_back("grant", "order", id);
    for (const auto& id : s.coupons.ids()) out.emplace_back("grant", "coupon", id);
    return out;
}

// An empty list gives "[]". A star record comes out as
// {"dataType":"star","data1":"12","data2":"3"}, with numbers as text, which is the form the reader
// insists on.
std::string ProfileCodec::toText(const std::vector<SaveData>& records) {
    // Written record by record, the text the JSON writer gives for the list, without holding
    // the list as a JSON tree: the largest profile stays cheap to save.
    auto quoted = [](const std::string& v) {
        // Replacement keeps a stray byte in a date or id from failing the whole save.
        return nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    std::string text = "[";
    for (const auto& r : records) {
        // The text holds just the opening bracket before the first record, so a length above 1
        // means a comma is due.
        if (text.size() > 1) text += ',';
        text += "{\"dataType\":" + quoted(r.dataType) + ",\"data1\":" + quoted(r.data1) +
                ",\"data2\":" + (r.data2 ? quoted(*r.data2) : std::string("null")) + "}";
    }
    text += ']';
    return text;
}

// Fields without a record in the file keep the value they had in state, and grants are added to
// those already there. The game mode is handed back in the result because the state does not hold
// it.
ProfileCodec::Result ProfileCodec::apply(std::string_view text, const std::string& source, ProfileState& state) {
    Result result;
    ProfileReader reader;
    // The outcome is still Unreadable from its default, and state has not been touched yet.
    if (!reader.read(text, result.problem)) return result;
    LoadNotes notes(source);

    if (auto v = reader.firstVersion()) {
        if (*v <= 0) {
            // Not a count of saves: the file is read as one without a count rather than
            // skipped, since skipping it would let the next save replace it with defaults.
            notes.add("\"saveVersionCode\" " + std::to_string(*v) +
                      " is not a count of saves; the file is read anyway");
        } else {
            // Equal versions count as older: a state at 7 refuses a file at 7 and takes one at 8,
            // which also raises the state to 8. The test comes before any record is applied, so a
            // refused file leaves no trace in the state. A file without a version skips the test
            // and is applied.
            if (state.saveVersionCode >= *v) {
                result.outcome = Outcome::Older;
                return result;
            }
            state.saveVersionCode = *v;
        }
    }

    for (const ProfileRecord& r : reader.records()) applyRecord(r, state, result.mode, notes);
    if (const auto& day = reader.lastContactToDay()) state.lastContactToDay = *day;
    for (const GrantRecord& g : reader.grants())
        (g.kind == GrantRecord::Kind::Order ? state.orders : state.coupons).add(g.id);
    result.outcome = Outcome::Applied;
    return result;
}

}  // namespace canopy
