/*
 * Walks a parsed JSON document through light views, each holding a pointer to a node, a pointer to
 * the file name and its own path text. Indexing checks the node's kind, then returns a new view
 * with a longer path; the readers check type first and range second. A failed check ends in
 * fail(), which throws. The views own neither the document nor the file name, so both must outlive
 * them.
 */
#include "game/content/TuningValue.h"

#include <algorithm>
#include <limits>

#include "game/stage/ObjectData.h"

namespace canopy::content {

namespace {
std::string shown(float v) { return canopy::ObjectData::floatText(v); }
}  // namespace

void TuningValue::fail(const std::string& problem) const {
    throw TuningError(*file_ + ": " + (path_.empty() ? std::string("the document") : "\"" + path_ + "\"") + " " +
                      problem);
}

const nlohmann::json& TuningValue::object() const {
    if (!json_->is_object()) fail("is not an object");
    return *json_;
}

const nlohmann::json& TuningValue::array() const {
    if (!json_->is_array()) fail("is not a list");
    return *json_;
}

TuningValue TuningValue::operator[](std::string_view key) const {
    const auto& o = object();
    // At the root the key stands alone, so no path starts with a dot; below it "materials.ice" and
    // "health" give "materials.ice.health".
    std::string path = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    auto it = o.find(key);
    // The temporary view carries the missing member's path, so the message names that member and
    // not its parent. Its fail() throws, so the end iterator is never dereferenced below.
    if (it == o.end()) TuningValue(*json_, path, *file_).fail("is missing");
    return TuningValue(*it, std::move(path), *file_);
}

TuningValue TuningValue::operator[](std::size_t index) const {
    const auto& a = array();
    std::string path = path_ + "[" + std::to_string(index) + "]";
    if (index >= a.size()) TuningValue(*json_, path, *file_).fail("is missing");
    return TuningValue(a[index], std::move(path), *file_);
}

bool TuningValue::has(std::string_view key) const { return object().contains(key); }

std::size_t TuningValue::size(std::size_t min, std::size_t max) const {
    const std::size_t n = array().size();
    if (n < min || n > max)
        fail("has " + std::to_string(n) + " entries; " +
             (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) + " needed");
    return n;
}

float TuningValue::number(float min, float max) const {
    if (!json_->is_number()) fail("is not a number");
    const double v = json_->get<double>();
    // Compared as a double before narrowing, so 1e300 is refused instead of overflowing a float.
    // The negated test also refuses NaN, for which both comparisons are false.
    if (!(v >= min && v <= max)) fail("is " + json_->dump() + ", outside " + shown(min) + " to " + shown(max));
    return static_cast<float>(v);
}

float TuningValue::number(std::string_view key, float fallback, float min, float max) const {
    // Only an absent key gives the fallback; a member present as null is refused as not a number.
    return has(key) ? (*this)[key].number(min, max) : fallback;
}

int TuningValue::integer(int min, int max) const {
    if (!json_->is_number_integer()) fail("is not a whole number");
    // Unsigned values too big for long long are capped at its maximum, so 2^63 cannot turn
    // negative and is still above any int limit.
    const long long v = json_->is_number_unsigned()
                            ? static_cast<long long>(std::min<unsigned long long>(
                                  json_->get<unsigned long long>(), std::numeric_limits<long long>::max()))
                            : json_->get<long long>();
    if (v < min || v > max)
        fail("is " + json_->dump() + ", outside " + std::to_string(min) + " to " + std::to_string(max));
    return static_cast<int>(v);
}

std::string TuningValue::text(std::size_t maxLength) const {
    if (!json_->is_string()) fail("is not text");
    const auto& s = json_->get_ref<const std::string&>();
    // The length is counted in bytes, so an accented letter in UTF-8 uses up more than one.
    if (s.empty() || s.size() > maxLength) fail("must hold 1 to " + std::to_string(maxLength) + " characters");
    return s;
}

engine::Vec2 TuningValue::pair(float min, float max) const {
    size(2, 2);
    return {(*this)[std::size_t{0}].number(min, max), (*this)[std::size_t{1}].number(min, max)};
}

}  // namespace canopy::content
