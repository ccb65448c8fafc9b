/*
 * Parses JSON under a depth cap by hooking the parser's own callback, so an over-nested text is
 * dropped while it is being read, before a full document exists. JSON errors leave as text in
 * `problem` with an empty result, and the file variant adds the path.
 */
#include "engine/core/BoundedJson.h"

#include "engine/core/BoundedFile.h"

namespace engine {

namespace {
struct TooDeep {};
}  // namespace

std::optional<nlohmann::json> BoundedJson::parse(std::string_view text, int maxDepth, std::string& problem) {
    try {
        auto guard = [maxDepth](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            // Depth counts from 0 at the outermost value: with maxDepth 1, [[]] passes, but the 1
            // in [[1]] sits at depth 2 and throws. Returning false would only discard that value
            // and parse on.
            if (depth > maxDepth) throw TooDeep{};
            return true;
        };
        return nlohmann::json::parse(text.begin(), text.end(), guard);
    } catch (const TooDeep&) {
        problem = "nested deeper than " + std::to_string(maxDepth) + " levels";
    } catch (const nlohmann::json::exception& e) {
        problem = std::string("not valid JSON (") + e.what() + ")";
    }
    return std::nullopt;
}

std::optional<nlohmann::json> BoundedJson::read(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                                int maxDepth, std::string& problem) {
    auto text = BoundedFile::read(file, maxBytes, problem);
    if (!text) return std::nullopt;
    auto doc = parse(*text, maxDepth, problem);
    // A failed read returned above with the path already in its message; parse knows no file, so
    // it is added here.
    if (!doc) problem = file.string() + ": " + problem;
    return doc;
}

}  // namespace engine
