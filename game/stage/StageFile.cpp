/*
 * Converts between stage text and ObjectData records and enforces the limits on what a stage may
 * contain. Text passes through parse, which checks structure, number ranges and the totals of
 * bodies and hinges; read does the same for a file on disk. Template indices depend on the loaded
 * GameData, so checkIndices is a separate step to run on records that parse accepted. toText goes
 * the other way, and a small file-wide override names a file to use for one stage.
 */
#include "game/stage/StageFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/BoundedFile.h"
#include "game/manager/GameData.h"

#ifdef __EMSCRIPTEN__
#include "web/FloatChars.h"
#endif

namespace canopy {

namespace {

std::string overrideFile;
// -1 means that no override is set.
int overrideStage = -1;

// Strips spaces and tabs only; a line break at either end stays and makes the number parsers
// refuse the text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The text form of a member, whether the file gave a string or a number.
std::optional<std::string> textOf(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    // Gives whole numbers without a point or exponent, so parseInt can read the result.
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (!std::isfinite(d)) return std::nullopt;
#ifdef __EMSCRIPTEN__
        return web::shortestText(d);
#else
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, d);
        return std::string(buf, r.ptr);
#endif
    }
    return std::nullopt;
}

// Thrown out of the JSON parser's callback. Being unrelated to nlohmann's exceptions, it gets its
// own catch and its own message.
struct DepthLimit {
    struct TooDeep {};
};

}  // namespace

std::optional<float> StageFile::parseFloat(std::string_view text) {
    text = trim(text);
    // from_chars doesn't accept a leading plus, so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    // Only digits, one sign, ".", and an exponent: rejects "nan", "inf", hex and grouping.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+')) return std::nullopt;
    double v = 0;
#ifdef __EMSCRIPTEN__
    if (!web::readDouble(text, v)) return std::nullopt;
#else
    auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    // The whole text has to be used up: "1-2" passes the character test, but reading stops after
    // "1" and it is refused.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
#endif
    // The value is read as a double and held below the largest float, about 3.4e38, so the cast
    // can't overflow.
    if (!std::isfinite(v) || std::fabs(v) > 3.0e38) return std::nullopt;
    return static_cast<float>(v);
}

// Whole numbers only: "12" gives 12, "12.0" is refused because ".0" is left over, and a value too
// large for int is refused through the error code.
std::optional<int> StageFile::parseInt(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

// Stops at the first problem found. The totals are counted last, over records whose members have
// already been checked.
StageFile::Result StageFile::parse(std::string_view text, const std::string& source) {
    Result res;
    // Drops the records gathered so far, so a failed result carries an error and no half-read
    // stage.
    auto fail = [&](const std::string& what) {
        res.records.clear();
        res.error = source + ": " + what;
        return res;
    };
    nlohmann::json doc;
    try {
        // Runs while the text is being parsed, so overly deep nesting is stopped on the way and
        // not after the whole document has been built. Returning true keeps the value.
        auto depthGuard = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > kMaxDepth) throw DepthLimit::TooDeep{};
            return true;
        };
        doc = nlohmann::json::parse(text.begin(), text.end(), depthGuard);
    } catch (const DepthLimit::TooDeep&) {
        return fail("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
    } catch (const nlohmann::json::exception& e) {
        return fail(std::string("not valid JSON (") + e.what() + ")");
    }
    if (!doc.is_array()) return fail("not a JSON array of records");
    if (doc.size() > kMaxRecords) return fail("more than " + std::to_string(kMaxRecords) + " records");

    static const char* const kTextMembers[] = {"posX", "posY", "dir", "sizeX", "sizeY"};
    res.records.reserve(doc.size());
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const auto& rec = doc[i];
        // Records are numbered from 1 in messages: doc[0] is "record 1".
        std::string where = "record " + std::to_string(i + 1);
        if (!rec.is_object()) return fail(where + " is not an object");
        // All nine members must be present, even those that may be null; freeze is the one that
        // may be missing.
        for (const char* m : {"objectTag", "objectType", "posX", "posY", "dir", "name", "jointName", "sizeX", "sizeY"})
            if (!rec.contains(m)) return fail(where + " has no \"" + m + "\"");
        if (!rec["objectTag"].is_string()) return fail(where + ": \"objectTag\" is not text");
        ObjectData d;
        d.objectTag = rec["objectTag"].get<std::string>();
        // Going through text lets 3 and "3" both count as the integer 3.
        auto typeText = textOf(rec["objectType"]);
        auto type = typeText ? parseInt(*typeText) : std::nullopt;
        if (!type) return fail(where + ": \"objectType\" is not an integer");
        d.objectType = *type;
        // fields, limits and kTextMembers are matched by position and must keep the same order: k
        // = 2 is "dir" in all three, with kMaxAngle as its limit.
        std::string* fields[] = {&d.posX, &d.posY, &d.dir, &d.sizeX, &d.sizeY};
        const float limits[] = {kMaxPosition, kMaxPosition, kMaxAngle, kMaxSize, kMaxSize};
        for (int k = 0; k < 5; ++k) {
            auto t = textOf(rec[kTextMembers[k]]);
            auto v = t ? parseFloat(*t) : std::nullopt;
            if (!v) return fail(where + ": \"" + kTextMembers[k] + "\" is not a finite decimal number");
            // The limits themselves are allowed: a posX of 1000 passes and 1000.5 is refused. What
            // gets stored is the text, not the parsed float, so the spelling survives.
            if (std::fabs(*v) > limits[k])
                return fail(where + " (\"" + d.objectTag + "\"): \"" + kTextMembers[k] + "\" " + *t + " is outside " +
                            ObjectData::floatText(-limits[k]) + " to " + ObjectData::floatText(limits[k]));
            *fields[k] = *t;
        }
        for (const char* m : {"name", "jointName"}) {
            const auto& v = rec[m];
            if (!v.is_null() && !v.is_string()) return fail(where + ": \"" + m + "\" is neither text nor null");
        }
        // A missing or null freeze leaves the default of 0.
        if (rec.contains("freeze") && !rec["freeze"].is_null()) {
            auto ft = textOf(rec["freeze"]);
            auto f = ft ? parseInt(*ft) : std::nullopt;
            if (!f) return fail(where + ": \"freeze\" is not an integer");
            d.freeze = *f;
        }
        // Same shape as the record constructors: jointName only travels with a name.
        if (rec["name"].is_string()) {
            // A jointName beside a null name is dropped without an error.
            d.name = rec["name"].get<std::string>();
            if (rec["jointName"].is_string()) d.jointName = rec["jointName"].get<std::string>();
        }
        res.records.push_back(std::move(d));
    }
    // The clamp makes a bouncing block count as at least one body, so a type of 0 adds 1, a type
    // of 5 adds 5, and a negative type can't lower the total. With 20000 records of at most 64
    // each, the sum fits an int easily.
    int bodies = 0;
    for (const ObjectData& r : res.records) {
        if (r.objectTag == "ReflectionObject")
            bodies += std::clamp(r.objectType, 1, 64);
        else if (r.objectTag == "GroundObject" || r.objectTag == "IceObject" || r.objectTag == "WoodObject" ||
                 r.objectTag == "StoneObject" || r.objectTag == "IronObject" || r.objectTag == "Monkey" ||
                 r.objectTag == "BonusObject" || r.objectTag == "TargetObject")
            bodies += 1;
    }
    if (bodies > kMaxBodies)
        return fail(std::to_string(bodies) + " objects with a physics body (blocks, ground, monkeys, targets, bonus " +
                    "pick-ups, pad segments); at most " + std::to_string(kMaxBodies) + " are allowed");
    // Each part of a block's "jointName" is one hinge the builder makes, joint and all.
    std::size_t hinges = 0;
    for (const ObjectData& r : res.records)
        if (r.objectTag != "GroundObject" && r.name && r.jointName)
            hinges += static_cast<std::size_t>(std::count(r.jointName->begin(), r.jointName->end(), '|')) + 1;
    if (hinges > kMaxHinges)
        return fail(std::to_string(hinges) + " hinges (parts of the blocks' \"jointName\"); at most " +
                    std::to_string(kMaxHinges) + " are allowed");
    return res;
}

// If the file can't be read, res.error was handed to the reader for the reason and the records
// stay empty.
StageFile::Result StageFile::read(const std::filesystem::path& path) {
    Result res;
    auto text = engine::BoundedFile::read(path, kMaxFileBytes, res.error);
    if (!text) return res;
    return parse(*text, path.string());
}

// Returns the message for the first record that doesn't fit. Tags without a table, such as the
// score records, pass unchecked.
std::string StageFile::checkIndices(const std::vector<ObjectData>& records, const GameData& data,
                                    const std::string& source) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ObjectData& r = records[i];
        std::size_t size = 0;
        bool indexed = true;
        if (r.objectTag == "GroundObject")
            size = data.groundObjects.size();
        else if (r.objectTag == "IceObject")
            size = data.IceObjects.size();
        else if (r.objectTag == "WoodObject")
            size = data.WoodObjects.size();
        else if (r.objectTag == "StoneObject")
            size = data.stoneObjects.size();
        else if (r.objectTag == "IronObject")
            size = data.IronObjects.size();
        else if (r.objectTag == "Monkey")
            size = data.monkeyObject.size();
        else if (r.objectTag == "TargetObject")
            size = data.targetObjects.size();
        else if (r.objectTag == "ReflectionObject") {
            // Here objectType is a number of segments, so it gets a fixed range in place of a
            // table size.
            indexed = false;
            if (r.objectType < 0 || r.objectType > 64)
                return source + ": record " + std::to_string(i + 1) + ": \"ReflectionObject\" with " +
                       std::to_string(r.objectType) + " segments (0 to 64 allowed)";
        } else
            indexed = false;
        // With four templates, 0 to 3 pass and 4 is refused. An empty table refuses every index,
        // and the signed cast makes the message read "0..-1" instead of wrapping round to a huge
        // number.
        if (indexed && (r.objectType < 0 || static_cast<std::size_t>(r.objectType) >= size))
            return source + ": record " + std::to_string(i + 1) + ": \"" + r.objectTag + "\" index " +
                   std::to_string(r.objectType) + " outside 0.." + std::to_string(static_cast<long>(size) - 1);
    }
    return {};
}

std::string StageFile::toText(const std::vector<ObjectData>& records) {
    // ordered_json keeps members in the order they are added, so the assignments below fix the
    // order in the file; a plain json object would sort them by name.
    nlohmann::ordered_json doc = nlohmann::ordered_json::array();
    // Keeps unset apart from empty: an unset name becomes null, an empty one becomes "".
    auto textOrNull = [](const std::optional<std::string>& s) {
        return s ? nlohmann::ordered_json(*s) : nlohmann::ordered_json(nullptr);
    };
    for (const ObjectData& r : records) {
        nlohmann::ordered_json o;
        o["objectTag"] = r.objectTag;
        o["objectType"] = r.objectType;
        o["posX"] = r.posX;
        o["posY"] = r.posY;
        o["dir"] = r.dir;
        o["name"] = textOrNull(r.name);
        o["jointName"] = textOrNull(r.jointName);
        o["sizeX"] = r.sizeX;
        o["sizeY"] = r.sizeY;
        o["freeze"] = r.freeze;
        doc.push_back(std::move(o));
    }
    // A name typed with broken UTF-8 is written with replacement characters, never refused.
    return doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// There is one override at a time: setting it for another stage replaces the earlier one.
void StageFile::setOverride(int stageNumber, const std::string& path) {
    overrideStage = path.empty() ? -1 : stageNumber;
    overrideFile = path;
}

// An empty result means the stage has no override. The static empty string gives the returned
// reference something that outlives the call; otherwise the reference is to the shared path, which
// the next setOverride changes.
const std::string& StageFile::overridePath(int stageNumber) {
    static const std::string none;
    return stageNumber == overrideStage ? overrideFile : none;
}

}  // namespace canopy
