#pragma once
// Checked reading of the tuning document. Every read names the member by its path in the file
// ("materials.ice.health[3]") and states the range it must lie in, so a broken or hostile
// tuning.json is refused with one line saying which member is wrong and how, never read past
// an array's end, divided by zero or trusted with an absurd count.
//
//   TuningValue root(doc, file);
//   float speed = root["scene"]["SpeedSetting"].number(0.01f, 100);
//   for (std::size_t i = 0, n = root["targets"].size(1, 32); i < n; ++i) ...root["targets"][i]...
#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Vec.h"

namespace canopy::content {

// Thrown by a failed read; what() is the whole message: "<file>: \"<path>\" <problem>".
class TuningError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TuningValue {
public:
    // The document's root; `file` names it in every message.
    TuningValue(const nlohmann::json& root, const std::string& file) : json_(&root), file_(&file) {}

    // A member that must be there.
    TuningValue operator[](std::string_view key) const;
    // An element of an array; the index must be below size().
    TuningValue operator[](std::size_t index) const;
    bool has(std::string_view key) const;

    // The length of an array, which must lie in min..max.
    std::size_t size(std::size_t min, std::size_t max) const;
    // A finite number in min..max (both included).
    float number(float min, float max) const;
    // An optional member: `fallback` when absent, else as number().
    float number(std::string_view key, float fallback, float min, float max) const;
    // A whole number in min..max.
    int integer(int min, int max) const;
    // Text of 1..maxLength characters.
    std::string text(std::size_t maxLength = 64) const;
    // A [x, y] pair, both in min..max.
    engine::Vec2 pair(float min, float max) const;

    // Refuses the document at this member.
    [[noreturn]] void fail(const std::string& problem) const;
    const std::string& path() const { return path_; }

private:
    TuningValue(const nlohmann::json& value, std::string path, const std::string& file)
        : json_(&value), file_(&file), path_(std::move(path)) {}
    const nlohmann::json& object() const;
    const nlohmann::json& array() const;

    const nlohmann::json* json_;
    const std::string* file_;
    std::string path_;
};

}  // namespace canopy::content
