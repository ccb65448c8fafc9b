#pragma once
// Reading and checking stage files. A stage file is a JSON array of records; numbers may be
// given as JSON numbers or as decimal text (invariant culture). Anything malformed is refused
// with one line naming the file and the problem.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/stage/ObjectData.h"

namespace canopy {

class GameData;

class StageFile {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;
    static constexpr std::size_t kMaxRecords = 20000;
    static constexpr int kMaxDepth = 16;
    // Sane limits for what a record places in the world. A stage spans about twenty units;
    // far beyond these, floats are too coarse for the physics (Box2D asserts on the shapes
    // and rays that result) and nothing could be seen or reached anyway.
    static constexpr float kMaxPosition = 1000;
    static constexpr float kMaxSize = 100;
    static constexpr float kMaxAngle = 3600;
    // Objects with a physics body a stage may build (a bouncing block counts its segments).
    // Bodies piled on one spot cost the physics the square of their number: 300 take about
    // 45 MB and a tenth of the speed of a normal stage; a thousand would take 350 MB.
    static constexpr int kMaxBodies = 300;
    // Hinges a stage may make: two for every body, more than any chain needs (a block holds
    // at most two); each costs the physics a joint at every step.
    static constexpr std::size_t kMaxHinges = 2 * kMaxBodies;

    struct Result {
        std::vector<ObjectData> records;
        std::string error;  // empty when the file is good
        bool ok() const { return error.empty(); }
    };

    // Parses stage text; `source` names the file in the error.
    static Result parse(std::string_view text, const std::string& source);
    // Reads (at most kMaxFileBytes, regular files only) and parses the file at `path`.
    static Result read(const std::filesystem::path& path);
    // Checks every template index against the tables of `data`; empty when all are in range.
    static std::string checkIndices(const std::vector<ObjectData>& records, const GameData& data,
                                    const std::string& source);

    // Invariant-culture decimal text to float: optional sign, digits, ".", exponent; no
    // grouping, no NaN or infinity.
    static std::optional<float> parseFloat(std::string_view text);
    static std::optional<int> parseInt(std::string_view text);
    // Parsed, checked values of a record (call on records that passed parse()).
    static float number(const std::string& text) { return parseFloat(text).value_or(0.0f); }

    // The stage-file text of `records`: one JSON array without white space, every record with
    // its ten members in their fixed order, numbers as the decimal text they hold.
    static std::string toText(const std::vector<ObjectData>& records);

    // Plays a file in place of a stage's resource (--stage-file); empty path clears it.
    static void setOverride(int stageNumber, const std::string& path);
    static const std::string& overridePath(int stageNumber);
};

}  // namespace canopy
