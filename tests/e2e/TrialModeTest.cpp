#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "RunBinary.h"

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Two throws with a tap in the second monkey's flight (stage 7 queues a plain monkey, then a
// skilled one): enough to cross a rest between throws and a branch inside a flight.
const json kScript = json::parse(R"([
  {"throw": [-1.5, -0.95]},
  {"until": "rest", "timeout": 12},
  {"throw": [-0.75, -1.4]},
  {"wait": 0.9},
  {"tap": [0, 3]},
  {"until": "rest", "timeout": 12}
])");
const json kFields = {"state", "popup", "score", "targets", "frames", "monkeys", "bodies", "gameSeconds"};

json keep(const json& report) {
    json out;
    for (const auto& f : kFields) out[f.get<std::string>()] = report[f.get<std::string>()];
    return out;
}

fs::path scratch(const std::string& name) {
    auto p = fs::temp_directory_path() / ("canopy-trial-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    return p;
}

// The report of the whole script played from the start, as a stored script is replayed.
json standalone(const std::string& mode) {
    auto dir = scratch("alone-" + mode);
    fs::create_directories(dir);
    std::ofstream(dir / "s.json") << kScript.dump();
    auto r = runGame({"--headless", "--stage", "7", "--mode", mode, "--script", (dir / "s.json").string(), "--until",
                      "result", "--report", "--data-dir", (dir / "data").string(), "--seed", "1"});
    fs::remove_all(dir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return keep(json::parse(r.out));
}

std::vector<json> answers(const std::string& out) {
    std::vector<json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

// A candidate played on from a branch ends exactly as the whole script played from the start
// does, wherever the prefix ends: before the first throw, at a rest between throws, and in the
// middle of a flight before its tap; the copies that play other steps meanwhile change nothing.
TEST(TrialMode, BranchesEndAsTheWholeScriptDoes) {
    for (const std::string mode : {"normal", "strong"}) {
        SCOPED_TRACE(mode);
        const json whole = standalone(mode);
        std::string input;
        const std::size_t splits[] = {0, 2, 4};
        for (std::size_t split : splits) {
            json prefix = json::array(), rest = json::array();
            for (std::size_t i = 0; i < kScript.size(); ++i) (i < split ? prefix : rest).push_back(kScript[i]);
            json request = {{"id", split},
                            {"stage", 7},
                            {"mode", mode},
                            {"seed", 1},
                            {"until", "result"},
                            {"prefix", prefix},
                            {"candidates", {rest, json::array(), rest}},
                            {"fields", kFields}};
            input += request.dump() + "\n";
            // A lone candidate plays on in the session itself.
            request["id"] = "alone";
            request["candidates"] = {rest};
            input += request.dump() + "\n";
        }
        auto dir = scratch("trials-" + mode);
        auto r = runGameWithInput({"--trials", "--workers", "2", "--data-dir", dir.string()}, input);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        auto lines = answers(r.out);
        ASSERT_EQ(lines.size(), 2 * std::size(splits)) << r.out;
        for (std::size_t k = 0; k < std::size(splits); ++k) {
            SCOPED_TRACE("prefix of " + std::to_string(splits[k]) + " steps");
            const json& results = lines[2 * k]["results"];
            ASSERT_EQ(results.size(), 3u) << lines[2 * k];
            EXPECT_EQ(lines[2 * k]["id"], splits[k]);
            ASSERT_EQ(lines[2 * k + 1]["results"].size(), 1u);
            EXPECT_EQ(lines[2 * k + 1]["results"][0]["report"], whole);
            for (std::size_t c : {0u, 2u}) {
                EXPECT_EQ(results[c]["status"], 0);
                EXPECT_EQ(results[c]["report"], whole);
                // What each throw left: the second throw's is the end of the run.
                const json& throws = results[c]["throws"];
                ASSERT_EQ(throws.size(), 2u) << results[c];
                EXPECT_EQ(throws[1]["targets"], whole["targets"]["collected"]);
                EXPECT_EQ(throws[1]["score"], whole["score"]);
            }
            // The prefix alone ends otherwise: the copies played steps of their own.
            EXPECT_NE(results[1]["report"], whole);
        }
        // Each session's folders are gone once it has answered.
        EXPECT_TRUE(fs::is_empty(dir));
        fs::remove_all(dir);
    }
}

// A request that cannot be played is answered with what is wrong with it, and the requests
// after it are still played.
TEST(TrialMode, AnswersBadRequestsAndGoesOn) {
    const std::string input =
        "not json\n"
        "{\"id\": 1, \"stage\": 7, \"colour\": 3}\n"
        "{\"id\": 2, \"candidates\": [[]]}\n"
        "{\"id\": 3, \"stage\": 7, \"prefix\": [{\"jump\": 1}]}\n"
        "{\"id\": 4, \"stage\": 7, \"mode\": \"fast\", \"candidates\": [[], []]}\n"
        "{\"id\": 5, \"stage\": 7, \"seed\": 1, \"candidates\": [[{\"wait\": 0.5}]], \"fields\": [\"state\"]}\n";
    auto r = runGameWithInput({"--trials"}, input);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    auto lines = answers(r.out);
    ASSERT_EQ(lines.size(), 6u) << r.out;
    EXPECT_NE(lines[0]["error"].get<std::string>().find("one JSON object a line"), std::string::npos);
    EXPECT_NE(lines[1]["error"].get<std::string>().find("colour"), std::string::npos);
    EXPECT_NE(lines[2]["error"].get<std::string>().find("stage"), std::string::npos);
    EXPECT_NE(lines[3]["error"].get<std::string>().find("step 1: unknown action \"jump\""), std::string::npos);
    // A run the command line refuses: every candidate says why.
    ASSERT_EQ(lines[4]["results"].size(), 2u);
    EXPECT_NE(lines[4]["results"][1]["error"].get<std::string>().find("--mode"), std::string::npos);
    EXPECT_EQ(lines[5]["id"], 5);
    EXPECT_EQ(lines[5]["results"][0]["report"], json({{"state", "PLAY"}}));
}

}  // namespace
}  // namespace canopy::testing
