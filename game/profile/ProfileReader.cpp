/*
 * Reads profile text into typed records without building a JSON tree. The parser sends its events
 * to ProfileSax, which follows the nesting depth, gathers the three text members of the current
 * object, and checks them against the key table when that object closes. Plain values go to the
 * record list, while the first version, the last contact day and the grants are also or instead
 * kept in members of their own. A malformed record of a known kind stops the parse and fails the
 * whole text; a record of an unknown kind is skipped. Ranges are not judged here.
 */
#include "game/profile/ProfileReader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/profile/GrantList.h"

namespace canopy {

namespace {

// Decides which of data1 and data2 a record needs and how they are parsed; finishRecord has one
// case for each.
enum class Kind { Int, Text, Bool, Star, Flag, Grant };

struct KeyInfo {
    std::string_view name;
    ProfileKey key;
    Kind kind;
};

// The rows must stand in the order of the ProfileKey values, because nameOf uses the key as an
// index. A row out of place would put wrong names in the log while lookup, which searches by name,
// went on working.
constexpr std::array<KeyInfo, 32> kKeys{{
    {"saveVersionCode", ProfileKey::saveVersionCode, Kind::Int},
    {"mode", ProfileKey::mode, Kind::Int},
    {"gold", ProfileKey::gold, Kind::Int},
    {"maxBonusArrayCount", ProfileKey::maxBonusArrayCount, Kind::Int},
    {"bonusCount", ProfileKey::bonusCount, Kind::Int},
    {"itemNumber_EarthQuake", ProfileKey::itemNumber_EarthQuake, Kind::Int},
    {"itemNumber_SnowStorm", ProfileKey::itemNumber_SnowStorm, Kind::Int},
    {"itemNumber_TargetAcquisition", ProfileKey::itemNumber_TargetAcquisition, Kind::Int},
    {"challengeStageNumber", ProfileKey::challengeStageNumber, Kind::Int},
    {"challengeHardStageNumber", ProfileKey::challengeHardStageNumber, Kind::Int},
    {"challengeWindStageNumber", ProfileKey::challengeWindStageNumber, Kind::Int},
    {"challengeStrongStageNumber", ProfileKey::challengeStrongStageNumber, Kind::Int},
    {"reviewCount", ProfileKey::reviewCount, Kind::Int},
    {"clearStageCount", ProfileKey::clearStageCount, Kind::Int},
    {"clearHardStageCount", ProfileKey::clearHardStageCount, Kind::Int},
    {"clearWindStageCount", ProfileKey::clearWindStageCount, Kind::Int},
    {"clearStrongStageCount", ProfileKey::clearStrongStageCount, Kind::Int},
    {"starCountNormal", ProfileKey::starCountNormal, Kind::Int},
    {"starCountHard", ProfileKey::starCountHard, Kind::Int},
    {"starCountWind", ProfileKey::starCountWind, Kind::Int},
    {"starCountStrong", ProfileKey::starCountStrong, Kind::Int},
    {"lastContactToDay", ProfileKey::lastContactToDay, Kind::Text},
    {"isBgm", ProfileKey::isBgm, Kind::Bool},
    {"isEffect", ProfileKey::isEffect, Kind::Bool},
    {"isPurchase", ProfileKey::isPurchase, Kind::Bool},
    {"star", ProfileKey::star, Kind::Star},
    {"star_hard", ProfileKey::star_hard, Kind::Star},
    {"star_wind", ProfileKey::star_wind, Kind::Star},
    {"star_strong", ProfileKey::star_strong, Kind::Star},
    {"firstClearList", ProfileKey::firstClearList, Kind::Flag},
    {"achievementSuccess", ProfileKey::achievementSuccess, Kind::Flag},
    {"grant", ProfileKey::grant, Kind::Grant},
}};

// The match is exact, case included. The pointer leads into the constant table and never expires.
const KeyInfo* lookup(std::string_view name) {
    auto it = std::find_if(kKeys.begin(), kKeys.end(), [&](const KeyInfo& k) { return k.name == name; });
    return it == kKeys.end() ? nullptr : &*it;
}

// Returns a view into the caller's text, so it is valid as long as that text is. The range from
// tab to carriage return also takes in line feed, vertical tab and form feed.
std::string_view trimmed(std::string_view s) {
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string_view ProfileReader::nameOf(ProfileKey key) { return kKeys[static_cast<std::size_t>(key)].name; }

// Takes an optional sign and decimal digits, with white space allowed around them but not inside.
// " +12 " gives 12, while "", "-", "1.5" and "- 5" give nothing. Numbers too large for 64 bits are
// pinned to the nearest limit rather than refused.
std::optional<std::int64_t> ProfileReader::parseInteger(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // The accumulator is unsigned so that it can hold one more than this limit, which is the size
    // of the smallest negative number.
    constexpr std::uint64_t kLimit = std::uint64_t{std::numeric_limits<std::int64_t>::max()};
    std::uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Saturates one past the limit, so a long run of digits can never wrap around.
        v = v > kLimit / 10 ? kLimit + 1 : std::min(kLimit + 1, v * 10 + static_cast<std::uint64_t>(c - '0'));
    }
    // The value one past the limit stands for the minimum and anything below it. It needs its own
    // branch because it has no positive std::int64_t to negate.
    if (negative) return v > kLimit ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(v);
    return static_cast<std::int64_t>(std::min(v, kLimit));
}

// Accepts "true" and "false" in any case with white space around them, so " TRUE " reads as true.
// Other spellings, such as "1" or "yes", give nothing.
std::optional<bool> ProfileReader::parseBool(std::string_view text) {
    text = trimmed(text);
    auto is = [&](std::string_view word) {
        // Just the text is lowered, so word must be given in lower case. Comparing the sizes first
        // keeps std::equal from reading past the end of word.
        return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
                   // The cast is needed because std::tolower is undefined for negative values,
                   // which a plain char can have for bytes above 127.
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    if (is("true")) return true;
    if (is("false")) return false;
    return std::nullopt;
}

// Walks the parser's events: a list (depth 1) of objects (depth 2) whose members are text or
// null; anything nested deeper only marks the member it sits in.
class ProfileSax : public nlohmann::json_sax<nlohmann::json> {
public:
    // Keeps references to both, so the reader and the problem text must outlive the parse.
    ProfileSax(ProfileReader& out, std::string& problem) : out_(out), problem_(problem) {}

    // Returning false from an event stops the parser, which is how a bad record ends the whole
    // read.
    bool null() override { return value(Member::Null, nullptr); }
    // Values in the file are text even when they mean a number or a flag. A bare true or 5 is
    // therefore marked Other, and finishRecord refuses it in a record of a known kind.
    bool boolean(bool) override { return value(Member::Other, nullptr); }
    bool number_integer(number_integer_t) override { return value(Member::Other, nullptr); }
    bool number_unsigned(number_unsigned_t) override { return value(Member::Other, nullptr); }
    bool number_float(number_float_t, const string_t&) override { return value(Member::Other, nullptr); }
    bool string(string_t& s) override { return value(Member::Text, &s); }
    bool binary(binary_t&) override { return value(Member::Other, nullptr); }

    bool start_object(std::size_t) override {
        if (depth_ == 1) {
            ++count_;
            // Clears what the previous record left, so a missing member cannot inherit its value.
            type_ = data1_ = data2_ = Member{};
            current_ = nullptr;
            depth_ = 2;
            return true;
        }
        return open();
    }
    bool start_array(std::size_t) override {
        if (depth_ == 0) {
            depth_ = 1;
            return true;
        }
        return open();
    }
    bool key(string_t& k) override {
        // Names inside nested values are ignored, so a deeper "data1" cannot take over the
        // record's own. Any other name at this level sets current_ to null, and its value is then
        // passed over.
        if (depth_ == 2)
            current_ = k == "dataType" ? &type_ : k == "data1" ? &data1_ : k == "data2" ? &data2_ : nullptr;
        return true;
    }
    bool end_object() override {
        // Depth 2 can only be the record itself here, since a nested object would have raised the
        // depth to 3.
        if (depth_ == 2) {
            depth_ = 1;
            return finishRecord();
        }
        --depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        // A more exact message that is already there is kept.
        if (problem_.empty()) problem_ = "not JSON";
        return false;
    }

private:
    struct Member {
        // Absent and Null are kept apart because a missing data1 fails at once, while a null one
        // is left to the rules of the record's kind.
        enum State { Absent, Null, Text, Other } state = Absent;
        std::string text;
    };

    bool fail(const std::string& what) {
        problem_ = what;
        return false;
    }
    std::string where() const { return "record " + std::to_string(count_); }

    // A value at depth 0 or 1 is misplaced; at depth 2 it fills the current member.
    bool value(Member::State state, std::string* text) {
        if (depth_ == 0) return fail("not a list of records");
        if (depth_ == 1) {
            ++count_;
            return fail(where() + " is not an object");
        }
        if (depth_ == 2 && current_) {
            current_->state = state;
            // Takes over the parser's string instead of copying it, and clears old text for values
            // that are not text. If a member occurs twice in a record, the last one counts.
            current_->text = text ? std::move(*text) : std::string();
        }
        return true;
    }
    // Handles a list or object in a place where neither the outer list nor a record can start.
    // Inside a record it is tolerated and marks the member Other, so it matters only if a known
    // kind is being read.
    bool open() {
        if (depth_ == 0) return fail("not a list of records");
        if (depth_ == 1) {
            ++count_;
            return fail(where() + " is not an object");
        }
        if (depth_ == 2 && current_) current_->state = Member::Other;
        ++depth_;
        return true;
    }

    // The order of the checks matters: the kind is looked up before data1 and data2 are examined,
    // so a record of an unknown kind passes whatever it holds. For known kinds data2 must be text,
    // null or missing even where it is not used.
    bool finishRecord() {
        if (type_.state != Member::Text) return fail(where() + " has no \"dataType\"");
        const KeyInfo* info = lookup(type_.text);
        if (!info) return true;  // a kind this game does not know: skipped, whatever it holds
        if (data1_.state == Member::Absent) return fail(where() + " has no \"data1\"");
        if (data1_.state == Member::Other) return fail(where() + " has a \"data1\" that is not text");
        if (data2_.state == Member::Other) return fail(where() + " has a \"data2\" that is not text");
        const bool has1 = data1_.state == Member::Text, has2 = data2_.state == Member::Text;
        const std::string bad = where() + " (\"" + type_.text + "\") has a value that does not read as ";

        ProfileRecord r{info->key, 0, 0, count_};
        switch (info->kind) {
            case Kind::Text:
                // A null day is accepted and leaves an earlier one in place; with several days the
                // last one wins.
                if (has1) out_.lastContactToDay_ = std::move(data1_.text);
                return true;
            case Kind::Int: {
                auto v = has1 ? ProfileReader::parseInteger(data1_.text) : std::nullopt;
                if (!v) return fail(bad + "an integer");
                r.first = *v;
                // The first version in the file counts. Later ones must still be integers but do
                // not replace it.
                if (info->key == ProfileKey::saveVersionCode && !out_.firstVersion_) out_.firstVersion_ = *v;
                break;
            }
            case Kind::Bool: {
                auto b = has1 ? ProfileReader::parseBool(data1_.text) : std::nullopt;
                if (!b) return fail(bad + "True/False");
                r.first = *b;
                break;
            }
            case Kind::Star: {
                auto stage = has1 ? ProfileReader::parseInteger(data1_.text) : std::nullopt;
                auto stars = has2 ? ProfileReader::parseInteger(data2_.text) : std::nullopt;
                if (!stage || !stars) return fail(bad + "a stage and a star count");
                r.first = *stage;
                r.second = *stars;
                break;
            }
            case Kind::Grant: {
                const bool order = has1 && data1_.text == "order", coupon = has1 && data1_.text == "coupon";
                // An unknown kind of grant is skipped, but a known kind with a missing or invalid
                // id fails the file.
                if (!order && !coupon) return true;  // a kind of grant this game does not know
                if (!has2 || !GrantList::isValidId(data2_.text)) return fail(bad + "a grant's id");
                out_.grants_.push_back(
                    {order ? GrantRecord::Kind::Order : GrantRecord::Kind::Coupon, std::move(data2_.text)});
                // Returns without reaching the record list, since grants have a list of their own.
                return true;
            }
            case Kind::Flag: {
                auto index = has1 ? ProfileReader::parseInteger(data1_.text) : std::nullopt;
                auto flag = has2 ? ProfileReader::parseBool(data2_.text) : std::nullopt;
                if (!index || !flag) return fail(bad + "an index and True/False");
                r.first = *index;
                r.second = *flag;
                break;
            }
        }
        // Reached by the integer, bool, star and flag kinds, which therefore keep their file
        // order.
        out_.records_.push_back(r);
        return true;
    }

    ProfileReader& out_;
    std::string& problem_;
    // 0 is outside the list, 1 is in the list, 2 is in a record, and 3 or more is inside a nested
    // value.
    int depth_ = 0;
    std::size_t count_ = 0;
    Member type_, data1_, data2_;
    // Points at one of the three members above, or is null when the value to come is to be
    // ignored.
    Member* current_ = nullptr;
};

// Starts by clearing all earlier results, so one reader can be used for several texts.
bool ProfileReader::read(std::string_view text, std::string& problem) {
    records_.clear();
    firstVersion_.reset();
    lastContactToDay_.reset();
    grants_.clear();
    problem.clear();
    ProfileSax sax(*this, problem);
    // Text left over after the closing bracket is an error too, and so is an empty text.
    const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &sax);
    if (!ok && problem.empty()) problem = "not JSON";
    if (!ok) {
        // Drops what was gathered before the failure, so that no caller gets half a file.
        records_.clear();
        grants_.clear();
    }
    return ok;
}

}  // namespace canopy
