#pragma once
// Reads the text of a profile file into checked records. The text is walked once, without
// building a JSON tree, and every record is kept as a few numbers, so even the largest profile
// the game can write costs little memory beyond its text.
//
// A file is unreadable when it is not a JSON list of records, a record has no text
// "dataType", or a record of a known kind lacks "data1" or holds a value that does not read as
// its kind requires (a grant's id: printable text of at most 128 characters). Records of other kinds are skipped
// whatever they hold. Numbers may carry white space around them and a sign ("  900", "+3"); numbers too long for 64
// bits read as the 64-bit limit, which the profile then clamps like any other impossible value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace canopy {

enum class ProfileKey : std::uint8_t {
    saveVersionCode,
    mode,
    gold,
    maxBonusArrayCount,
    bonusCount,
    itemNumber_EarthQuake,
    itemNumber_SnowStorm,
    itemNumber_TargetAcquisition,
    challengeStageNumber,
    challengeHardStageNumber,
    challengeWindStageNumber,
    challengeStrongStageNumber,
    reviewCount,
    clearStageCount,
    clearHardStageCount,
    clearWindStageCount,
    clearStrongStageCount,
    starCountNormal,
    starCountHard,
    starCountWind,
    starCountStrong,
    lastContactToDay,
    isBgm,
    isEffect,
    isPurchase,
    star,
    star_hard,
    star_wind,
    star_strong,
    firstClearList,
    achievementSuccess,
    grant,
};

struct ProfileRecord {
    ProfileKey key;
    // Number records: the value. Booleans: 0 or 1. Stars: stage and count. Flags: index and 0/1.
    std::int64_t first = 0;
    std::int64_t second = 0;
    std::size_t position = 0;  // 1-based place in the file, for messages
};

// A one-time grant the profile took: "grant" records carry the kind in "data1" ("order",
// "coupon") and the id in "data2". Kinds this game does not know are skipped.
struct GrantRecord {
    enum class Kind { Order, Coupon } kind;
    std::string id;
};

class ProfileReader {
public:
    // Parses `text`; false with `problem` (naming the record) when the file is unreadable.
    bool read(std::string_view text, std::string& problem);

    // Known records in file order; "lastContactToDay" is not among them (see below).
    const std::vector<ProfileRecord>& records() const { return records_; }
    // The first "saveVersionCode" record's value, when there is one.
    std::optional<std::int64_t> firstVersion() const { return firstVersion_; }
    // The last non-null "lastContactToDay" text.
    const std::optional<std::string>& lastContactToDay() const { return lastContactToDay_; }
    // The grant records in file order.
    const std::vector<GrantRecord>& grants() const { return grants_; }

    static std::string_view nameOf(ProfileKey key);
    // Whole-number text: surrounding white space, an optional sign, digits. Beyond 64 bits it
    // reads as the nearer limit.
    static std::optional<std::int64_t> parseInteger(std::string_view text);
    // "True" or "False" in any letter case, with surrounding white space.
    static std::optional<bool> parseBool(std::string_view text);

private:
    friend class ProfileSax;
    std::vector<ProfileRecord> records_;
    std::optional<std::int64_t> firstVersion_;
    std::optional<std::string> lastContactToDay_;
    std::vector<GrantRecord> grants_;
};

}  // namespace canopy
