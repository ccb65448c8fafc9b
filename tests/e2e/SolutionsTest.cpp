#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "RunBinary.h"
#include "engine/core/Sha256.h"

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Every shipped stage is proved: tests/solutions/manifest.json names the hash of the stage file
// that was proved and a script for Normal (Hard replays it), Strong and the eight corners of the
// stage's wind; tests/solutions/proofs/ keeps what each throw of each proof left. The replays
// run in the game's trial mode, many to a process, in shards that ctest runs side by side.
constexpr int kShards = 8;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const fs::path kRepo = fs::path(CANOPY_SOLUTIONS).parent_path().parent_path();

const json& manifest() {
    static const json m = [] {
        auto text = slurp(fs::path(CANOPY_SOLUTIONS) / "manifest.json");
        json j = json::parse(text, nullptr, false);
        return j.is_discarded() ? json::object() : j;
    }();
    return m;
}

std::vector<std::string> shippedStages() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(fs::path(CANOPY_SOURCE_ASSETS) / "Resources/Data")) {
        std::string n = e.path().filename().string();
        if (n.size() == 12 && n.rfind("map", 0) == 0 && e.path().extension() == ".json") out.push_back(n);
    }
    std::sort(out.begin(), out.end());
    return out;
}

struct Replay {
    int stage;
    std::string mode;
    json wind;  // [angle, power] or null
    std::string script;
    json outcome;  // what each throw left when it was proved: [[targets, score], ...]

    std::string name() const {
        return "stage " + std::to_string(stage) + " " + mode + (wind.is_array() ? " wind " + wind.dump() : "") + " (" +
               script + ")";
    }
};

json expectedOutcome(int stage, const std::string& mode, const json& wind) {
    char name[32];
    std::snprintf(name, sizeof name, "map%04d.json", stage);
    json proofs = json::parse(slurp(fs::path(CANOPY_SOLUTIONS) / "proofs" / name), nullptr, false);
    if (proofs.is_discarded()) return nullptr;
    for (const auto& r : proofs["runs"])
        if (r["mode"] == mode && r["wind"] == wind) return r["outcome"];
    return nullptr;
}

std::vector<Replay> replays() {
    std::vector<Replay> out;
    const json& stages = manifest().value("stages", json::object());
    for (const auto& [key, e] : stages.items()) {
        const int n = std::stoi(key);
        const json& s = e["scripts"];
        auto add = [&](const std::string& mode, const json& wind, const std::string& script) {
            out.push_back({n, mode, wind, script, expectedOutcome(n, mode, wind)});
        };
        add("normal", nullptr, s["normal"]);
        add("hard", nullptr, s["normal"]);
        add("strong", nullptr, s["strong"]);
        for (const auto& w : s["wind"]) add("wind", w["wind"], w["script"]);
    }
    return out;
}

// Stages the prover could not prove, reported back to the stage generator to be made again
// (tools/solver/unproven.json): their numbers.
std::set<int> unprovenStages() {
    std::set<int> out;
    json rows = json::parse(slurp(kRepo / "tools/solver/unproven.json"), nullptr, false);
    if (rows.is_array())
        for (const auto& r : rows) out.insert(r["stage"].get<int>());
    return out;
}

// The manifest holds every shipped stage, proved as it ships (its file's hash), with all its
// scripts present; a stage not proved is one the prover reported back, and has no entry.
TEST(StoredProofs, CoverEveryShippedStageAsItShips) {
    const json& stages = manifest().value("stages", json::object());
    const auto shipped = shippedStages();
    const auto unproven = unprovenStages();
    ASSERT_FALSE(shipped.empty());
    std::size_t proved = 0;
    for (const auto& file : shipped) {
        const int n = std::stoi(file.substr(3, 4));
        const std::string key = std::to_string(n);
        if (unproven.count(n)) {
            EXPECT_FALSE(stages.contains(key)) << file << " is both proved and reported unproven";
            std::cout << "note: " << file << " is reported unproven (tools/solver/unproven.json)\n";
            continue;
        }
        ASSERT_TRUE(stages.contains(key)) << file << " has no proof in tests/solutions/manifest.json";
        ++proved;
        const json& e = stages[key];
        auto bytes = slurp(fs::path(CANOPY_SOURCE_ASSETS) / "Resources/Data" / file);
        EXPECT_EQ(e["hash"], engine::Sha256::hex(bytes))
            << file << " differs from the stage file that was proved: prove it again (tools/solver/prove.py)";
        EXPECT_EQ(e["scripts"]["wind"].size(), 8u) << file << ": a script for each corner of its wind";
        std::vector<std::string> paths = {e["scripts"]["normal"], e["scripts"]["strong"]};
        for (const auto& w : e["scripts"]["wind"]) paths.push_back(w["script"]);
        for (const auto& p : paths) EXPECT_TRUE(fs::exists(kRepo / p)) << file << ": no script " << p;
    }
    EXPECT_EQ(stages.size(), proved) << "the manifest names stages that do not ship";
}

class ReplayShard : public ::testing::TestWithParam<int> {};

// Every stored proof, replayed with --seed 1 and no items, clears its stage in its mode and
// wind, and every throw leaves what it left when it was proved.
TEST_P(ReplayShard, ClearsAsProved) {
    const auto all = replays();
    std::vector<const Replay*> mine;
    std::string input;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (static_cast<int>(i % kShards) != GetParam()) continue;
        const Replay& r = all[i];
        json steps = json::parse(slurp(kRepo / r.script), nullptr, false);
        ASSERT_FALSE(steps.is_discarded()) << r.name() << ": the script is not JSON";
        json req = {{"id", mine.size()},
                    {"stage", r.stage},
                    {"mode", r.mode},
                    {"seed", 1},
                    {"until", "result"},
                    {"candidates", {steps}},
                    {"fields", {"popup", "mode", "targets", "stars", "wind", "vines", "profile"}}};
        if (r.wind.is_array()) req["wind"] = r.wind;
        input += req.dump() + "\n";
        mine.push_back(&r);
    }
    if (mine.empty()) GTEST_SKIP() << "no proofs for this shard";
    auto run = runGameWithInput({"--trials"}, input);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::map<std::size_t, json> answers;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        json a = json::parse(line);
        answers[a["id"].get<std::size_t>()] = a;
    }
    std::vector<std::string> failures;
    for (std::size_t i = 0; i < mine.size(); ++i) {
        const Replay& r = *mine[i];
        auto fail = [&](const std::string& why) { failures.push_back(r.name() + ": " + why); };
        if (!answers.count(i) || answers[i].contains("error") || answers[i]["results"][0].contains("error")) {
            fail("no result: " + (answers.count(i) ? answers[i].dump() : std::string("no answer")));
            continue;
        }
        const json& res = answers[i]["results"][0];
        const json& rep = res["report"];
        // The first throw that ends otherwise than it did when proved.
        const json& got = res["throws"];
        for (std::size_t t = 0; r.outcome.is_array() && t < std::max(got.size(), r.outcome.size()); ++t) {
            json g = t < got.size() ? json{got[t]["targets"], got[t]["score"]} : json(nullptr);
            json w = t < r.outcome.size() ? r.outcome[t] : json(nullptr);
            if (g != w) {
                fail("throw " + std::to_string(t + 1) + " left [targets, score] " + g.dump() + ", proved " + w.dump());
                break;
            }
        }
        if (rep["popup"] != "RESULT" || rep["targets"]["collected"] != rep["targets"]["total"] || rep["stars"] < 1)
            fail("not cleared: " + rep["targets"].dump() + ", popup " + rep["popup"].dump());
        std::string mode = r.mode;
        mode[0] = static_cast<char>(std::toupper(mode[0]));
        if (rep["mode"] != mode) fail("played in " + rep["mode"].dump());
        // A fresh profile's challenge stage is 1: only clearing stage 1 opens the next one.
        if (rep["profile"]["challenge"][mode] != (r.stage == 1 ? 2 : 1))
            fail("the next stage did not open as it should");
        if (r.mode == "wind" && (rep["wind"]["angle"] != r.wind[0] || rep["wind"]["power"] != r.wind[1]))
            fail("blew " + rep["wind"].dump());
        if (r.mode == "strong" && rep["vines"] != rep["targets"]["total"]) fail("not every target had its vine");
    }
    std::string all_failures;
    for (const auto& f : failures) all_failures += "\n  " + f;
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << mine.size() << " replays failed:" << all_failures;
}

INSTANTIATE_TEST_SUITE_P(Stored, ReplayShard, ::testing::Range(0, kShards));

}  // namespace
}  // namespace canopy::testing
