/*
 * Turns a replay into JSON text and back. Reading goes from load() through parse(), which checks
 * size, nesting, version and the presence of the required members before it looks at single
 * values, and stops at the first failure with a message and no replay. Each value is checked for
 * type and range before it is converted, since the conversions run outside the block that catches
 * JSON exceptions. toText() writes the same member names, using the same name tables, so the two
 * must change together.
 */
#include "game/replay/Replay.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/BoundedFile.h"
#include "game/replay/ScriptRunner.h"

namespace canopy {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Thrown out of the parser's callback to end the parse early. It does not derive from
// json::exception, so it gets its own catch and its own message.
struct TooDeep {};

// Both tables are indexed by enum value, so their order must follow GameMode and Decision; a
// swapped pair would change the meaning of files already written.
constexpr const char* kModeNames[] = {"normal", "hard", "wind", "strong"};
constexpr const char* kDecisionNames[] = {"done", "short", "nothing"};
constexpr int kMaxStage = 99999;
constexpr int kMinView = 64, kMaxView = 16384;
// Clocks beyond a year of play are no clock of ours.
constexpr double kMaxSeconds = 365.0 * 24 * 3600;
constexpr std::uint64_t kMaxClockFrame = 1ull << 53;

// Takes lower-case digits only: a hash written with "A" to "F" is refused.
bool isHex64(const json& v) {
    if (!v.is_string() || v.get_ref<const std::string&>().size() != 64) return false;
    for (char c : v.get_ref<const std::string&>())
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Accepts whole numbers as well as fractions, and both limits count as inside. The type test comes
// first because get<double>() throws on a string or a list.
bool number(const json& v, double low, double high) {
    return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= low && v.get<double>() <= high;
}

// A number written with a fraction is refused even when it is whole, so 5 passes and 5.0 does not.
bool integer(const json& v, long long low, long long high) {
    return v.is_number_integer() && v.get<long long>() >= low && v.get<long long>() <= high;
}

}  // namespace

// A value outside the four modes is written as "normal" instead of reading past the table.
std::string_view ReplayFile::modeName(GameMode mode) {
    const int i = static_cast<int>(mode);
    return i >= 0 && i < 4 ? kModeNames[i] : "normal";
}

// The match is exact, letter case included; an unknown name gives nullopt, which parse() turns
// into an error.
std::optional<GameMode> ReplayFile::modeFromName(std::string_view name) {
    for (int i = 0; i < 4; ++i)
        if (name == kModeNames[i]) return static_cast<GameMode>(i);
    return std::nullopt;
}

double ReplayFile::shortFloat(float value) {
    // The fewest significant digits that read back as the same float; nine always do.
    char text[32];
    // For 0.1f, six digits give "0.1", which reads back as the same float, so the result is the
    // double 0.1 and the file says 0.1. Widening the float directly would write
    // 0.10000000149011612.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        const double back = std::strtod(text, nullptr);
        if (static_cast<float>(back) == value) return back;
    }
    // Reached by NaN, which never compares equal to itself.
    return static_cast<double>(value);
}

std::optional<Replay> ReplayFile::parse(std::string_view text, const std::string& source, std::string& error) {
    auto fail = [&](const std::string& what) -> std::optional<Replay> {
        error = source + ": " + what;
        return std::nullopt;
    };
    // Checked before parsing, so oversized text costs no parse; load() puts the same limit on the
    // read.
    if (text.size() > kMaxFileBytes)
        return fail("larger than " + engine::BoundedFile::sizeText(kMaxFileBytes) + ", no replay is");
    json doc;
    try {
        auto depthGuard = [](int depth, json::parse_event_t, json&) {
            if (depth > kMaxDepth) throw TooDeep{};
            return true;
        };
        doc = json::parse(text.begin(), text.end(), depthGuard);
    } catch (const TooDeep&) {
        return fail("nested deeper than " + std::to_string(kMaxDepth) + " levels, no replay is");
    } catch (const json::exception&) {
        return fail("not a replay (not valid JSON)");
    }
    if (!doc.is_object() || !doc.contains("canopyReplay")) return fail("not a replay (no \"canopyReplay\")");
    const json& version = doc["canopyReplay"];
    if (!version.is_number_integer() || version.get<long long>() < 1) return fail("\"canopyReplay\" is not a version");
    // Versions from 1 up to the current one all go through the same checks below.
    if (version.get<long long>() > Replay::kVersion)
        return fail("made by a newer game (replay version " + std::to_string(version.get<long long>()) + ")");

    auto need = [&](const char* key) -> const json* { return doc.contains(key) ? &doc[key] : nullptr; };
    static const char* const kMembers[] = {"stage", "mode",  "stageHash", "seed",   "wind",
                                           "view",  "clock", "tutorial",  "result", "steps"};
    // "decisions" is not in this list because a replay may lack it.
    for (const char* key : kMembers)
        if (!need(key)) return fail(std::string("no \"") + key + "\"");

    Replay r;
    if (!integer(doc["stage"], 1, kMaxStage))
        return fail("\"stage\" needs a stage number from 1 to " + std::to_string(kMaxStage));
    r.stage = doc["stage"].get<int>();
    auto mode = doc["mode"].is_string() ? modeFromName(doc["mode"].get<std::string>()) : std::nullopt;
    if (!mode) return fail("\"mode\" must be normal, hard, wind or strong");
    r.mode = *mode;
    if (!isHex64(doc["stageHash"])) return fail("\"stageHash\" needs 64 hex digits");
    r.stageHash = doc["stageHash"].get<std::string>();
    // The unsigned test comes first so that seeds above the signed 64-bit limit, which integer()
    // would refuse, still pass. A negative seed fails both tests.
    if (!doc["seed"].is_number_unsigned() && !integer(doc["seed"], 0, std::numeric_limits<long long>::max()))
        return fail("\"seed\" needs a whole number >= 0");
    r.seed = doc["seed"].get<std::uint64_t>();

    const json& wind = doc["wind"];
    // Each contains() must stand before its lookup: the reference is const, and operator[] on a
    // const object has no defined result for a missing key.
    if (!wind.is_object() || !wind.contains("angle") || !wind.contains("power") || !number(wind["angle"], -90, 90) ||
        !number(wind["power"], 0, 100))
        return fail("\"wind\" needs {\"angle\": -90 to 90, \"power\": 0 to 100}");
    r.windAngle = wind["angle"].get<float>();
    r.windPower = wind["power"].get<float>();

    const json& view = doc["view"];
    if (!view.is_array() || view.size() != 2 || !integer(view[0], kMinView, kMaxView) ||
        !integer(view[1], kMinView, kMaxView))
        return fail("\"view\" needs [width, height] in pixels, " + std::to_string(kMinView) + " to " +
                    std::to_string(kMaxView));
    r.viewWidth = view[0].get<int>();
    r.viewHeight = view[1].get<int>();

    const json& clock = doc["clock"];
    if (!clock.is_object()) return fail("\"clock\" is not an object");
    // The four times may run from 0 to 31,536,000 seconds, both ends included.
    for (const char* key : {"time", "realtime", "fixedTime", "accumulator"})
        if (!clock.contains(key) || !number(clock[key], 0, kMaxSeconds))
            return fail(std::string("\"clock\" needs \"") + key + "\" in seconds");
    if (!clock.contains("timeScale") || !number(clock["timeScale"], 0, 100))
        return fail("\"clock\" needs \"timeScale\" from 0 to 100");
    if (!clock.contains("frame") || !clock["frame"].is_number_unsigned() ||
        clock["frame"].get<std::uint64_t>() > kMaxClockFrame)
        return fail("\"clock\" needs \"frame\", a frame count");
    r.clock.time = clock["time"].get<double>();
    r.clock.realtime = clock["realtime"].get<double>();
    r.clock.fixedTime = clock["fixedTime"].get<double>();
    r.clock.accumulator = clock["accumulator"].get<double>();
    r.clock.timeScale = clock["timeScale"].get<float>();
    r.clock.frame = clock["frame"].get<std::uint64_t>();

    if (!doc["tutorial"].is_boolean()) return fail("\"tutorial\" needs true or false");
    r.tutorial = doc["tutorial"].get<bool>();

    // Without this member the list stays empty and the replay is still accepted.
    if (doc.contains("decisions")) {
        const json& d = doc["decisions"];
        if (!d.is_array() || d.size() > kMaxDecisions)
            return fail("\"decisions\" needs a list of at most " + std::to_string(kMaxDecisions));
        for (const json& one : d) {
            int found = -1;
            // A value that is not a string never enters the loop, so found stays -1 and the list
            // is refused. "short" gives 1, which is cast to the Decision of that value.
            for (int i = 0; i < 3 && one.is_string(); ++i)
                if (one == kDecisionNames[i]) found = i;
            if (found < 0) return fail("\"decisions\" holds something other than done, short or nothing");
            r.decisions.push_back(static_cast<Decision>(found));
        }
    }

    const json& result = doc["result"];
    // These limits also keep score, stars and monkeys within a 32-bit int, to which they are
    // converted below.
    if (!result.is_object() || !result.contains("score") || !integer(result["score"], 0, 2'000'000'000) ||
        !result.contains("stars") || !integer(result["stars"], 0, 3) || !result.contains("monkeys") ||
        !integer(result["monkeys"], 0, 10'000) || !result.contains("frames") ||
        !integer(result["frames"], 0, ScriptRunner::kMaxFrame))
        return fail("\"result\" needs \"score\", \"stars\" 0 to 3, \"monkeys\" and \"frames\"");
    r.result.score = result["score"].get<int>();
    r.result.stars = result["stars"].get<int>();
    r.result.monkeys = result["monkeys"].get<int>();
    r.result.frames = result["frames"].get<std::int64_t>();

    const json& steps = doc["steps"];
    if (!steps.is_array() || steps.size() > ScriptRunner::kMaxSteps)
        return fail("\"steps\" needs a list of at most " + std::to_string(ScriptRunner::kMaxSteps) + " steps");
    std::string stepError;
    // Run as a check: its result is tested and dropped. Its message is passed on as it is, without
    // the prefix fail() adds, because it was given the source itself.
    if (!ScriptRunner::fromJson(steps, source, stepError)) {
        error = stepError;
        return std::nullopt;
    }
    // The steps are kept as JSON, so toText() can write them out again one by one.
    r.steps = steps;
    return r;
}

std::optional<Replay> ReplayFile::load(const std::string& path, std::string& error) {
    auto text = engine::BoundedFile::read(path, kMaxFileBytes, error);
    if (!text) return std::nullopt;
    return parse(*text, path, error);
}

// ordered_json keeps members in the order they are set here, where plain json would sort them by
// name.
std::string ReplayFile::toText(const Replay& r) {
    ordered_json head;
    head["canopyReplay"] = Replay::kVersion;
    head["stage"] = r.stage;
    head["mode"] = modeName(r.mode);
    head["stageHash"] = r.stageHash;
    head["seed"] = r.seed;
    // A braced list of pairs that each start with a string becomes a JSON object; the two plain
    // numbers of "view" below become an array.
    head["wind"] = {{"angle", shortFloat(r.windAngle)}, {"power", shortFloat(r.windPower)}};
    head["view"] = {r.viewWidth, r.viewHeight};
    head["clock"] = {{"time", r.clock.time},
                     {"realtime", r.clock.realtime},
                     {"fixedTime", r.clock.fixedTime},
                     {"accumulator", r.clock.accumulator},
                     {"timeScale", shortFloat(r.clock.timeScale)},
                     {"frame", r.clock.frame}};
    head["tutorial"] = r.tutorial;
    ordered_json decisions = ordered_json::array();
    for (Decision d : r.decisions) decisions.push_back(kDecisionNames[static_cast<int>(d)]);
    head["decisions"] = decisions;
    head["result"] = {{"score", r.result.score},
                      {"stars", r.result.stars},
                      {"monkeys", r.result.monkeys},
                      {"frames", r.result.frames}};
    // The steps one a line, so a replay reads (and diffs) as the script it is.
    std::string text = head.dump();
    // The steps are spliced in as the last member. The comma that follows is valid because the
    // head always has members before it. Two steps a and b give "[", then "a,", "b" and "]}" on
    // lines of their own; no steps give an empty list that still parses.
    text.pop_back();  // the closing brace
    text += ",\"steps\":[";
    for (std::size_t i = 0; i < r.steps.size(); ++i) text += (i ? ",\n" : "\n") + r.steps[i].dump();
    text += "\n]}\n";
    return text;
}

}  // namespace canopy
