/*
 * Turns one JSON line into a TrialRequest by rewriting its run keys as command-line text. Only the
 * shape and the JSON types are checked here; the flags themselves are read later, when
 * TrialSession::play hands args to CommandLine::parse. Step lists are turned back into text for
 * ScriptRunner::parse. The first problem found ends the parse with its message in error and no
 * request.
 */
#include "app/TrialRequest.h"

#include <cmath>
#include <set>

namespace canopy {

using nlohmann::json;

namespace {

// Numbers as the command line reads them: whole numbers without a decimal point.
std::string number(const json& v) {
    // Whole numbers skip the double: 9007199254740993 would come back from one as
    // 9007199254740992.
    if (v.is_number_integer() || v.is_number_unsigned()) return v.dump();
    double d = v.get<double>();
    // 3.0 becomes "3". The bound keeps the value well inside long long, where the cast is defined;
    // larger values take the %.17g form, which has enough digits to read back as the same double.
    if (d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
}

// The type is tested first because get<double>() throws on a value that is not a number.
bool finite(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

std::optional<std::vector<ScriptStep>> steps(const json& v, const std::string& source, std::string& error) {
    // The comma sets error, then yields nullopt as the return value; the same form is used
    // throughout parse.
    if (!v.is_array()) return error = source + " is not a JSON array of steps", std::nullopt;
    return ScriptRunner::parse(v.dump(), source, error);
}

}  // namespace

std::optional<TrialRequest> TrialRequest::parse(const std::string& line, const std::vector<std::string>& base,
                                                std::string& error) {
    // With exceptions off, bad JSON comes back as a discarded value, not as a throw.
    json r = json::parse(line, nullptr, false);
    if (r.is_discarded() || !r.is_object()) return error = "a request is one JSON object a line", std::nullopt;
    static const std::set<std::string> kKeys = {"id",    "stage",   "stageFile", "mode",   "seed",       "wind",
                                                "until", "timeout", "args",      "prefix", "candidates", "fields"};
    // Unknown members are refused, so a misspelt key cannot quietly give a different run.
    for (const auto& [key, value] : r.items())
        if (!kKeys.count(key)) return error = "unknown request member \"" + key + "\"", std::nullopt;
    TrialRequest t;
    t.id = r.value("id", json());
    t.args = base;
    // Appends one flag and its value: "seed": 7 adds "--seed" and "7". A missing key counts as
    // success, which is why "stage" needs its own test below.
    auto flag = [&](const char* key, const char* name, bool numeric) -> bool {
        if (!r.contains(key)) return true;
        const json& v = r[key];
        if (numeric ? !finite(v) : !v.is_string()) {
            error = std::string("\"") + key + "\" needs " + (numeric ? "a number" : "a text");
            return false;
        }
        t.args.push_back(name);
        t.args.push_back(numeric ? number(v) : v.get<std::string>());
        return true;
    };
    if (!r.contains("stage")) return error = "a request needs a \"stage\"", std::nullopt;
    if (!flag("stage", "--stage", true) || !flag("stageFile", "--stage-file", false) ||
        !flag("mode", "--mode", false) || !flag("seed", "--seed", true) || !flag("until", "--until", false) ||
        !flag("timeout", "--timeout", true))
        return std::nullopt;
    // Both numbers go into one argument: [45, 2.5] becomes "45,2.5".
    if (r.contains("wind")) {
        const json& w = r["wind"];
        if (!w.is_array() || w.size() != 2 || !finite(w[0]) || !finite(w[1]))
            return error = "\"wind\" needs [ANGLE, POWER]", std::nullopt;
        t.args.push_back("--wind");
        t.args.push_back(number(w[0]) + "," + number(w[1]));
    }
    if (r.contains("args")) {
        const json& a = r["args"];
        if (!a.is_array()) return error = "\"args\" needs a list of command-line arguments", std::nullopt;
        for (const json& v : a) {
            if (!v.is_string()) return error = "\"args\" needs a list of texts", std::nullopt;
            t.args.push_back(v.get<std::string>());
        }
    }
    if (r.contains("prefix")) {
        auto p = steps(r["prefix"], "the prefix", error);
        if (!p) return std::nullopt;
        t.prefix = std::move(*p);
    }
    if (r.contains("candidates")) {
        const json& c = r["candidates"];
        // An empty list is refused and a missing one gets a single entry, so candidates is never
        // empty and each answer has at least one result.
        if (!c.is_array() || c.empty()) return error = "\"candidates\" needs a list of step lists", std::nullopt;
        for (std::size_t i = 0; i < c.size(); ++i) {
            auto s = steps(c[i], "candidate " + std::to_string(i + 1), error);
            if (!s) return std::nullopt;
            t.candidates.push_back(std::move(*s));
        }
    } else {
        t.candidates.emplace_back();  // the prefix alone
    }
    if (r.contains("fields")) {
        const json& f = r["fields"];
        if (!f.is_array()) return error = "\"fields\" needs a list of report members", std::nullopt;
        for (const json& v : f) {
            if (!v.is_string()) return error = "\"fields\" needs a list of texts", std::nullopt;
            t.fields.push_back(v.get<std::string>());
        }
    }
    return t;
}

}  // namespace canopy
