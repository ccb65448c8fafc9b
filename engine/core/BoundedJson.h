#pragma once
// JSON from files that may come from anywhere, parsed with a cap on nesting: a document
// nested thousands of levels deep would otherwise exhaust the stack when it is walked or
// written back. Every file of ours is a few levels deep.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class BoundedJson {
public:
    // The document; nothing when it is not JSON or nests deeper than `maxDepth` levels
    // (`problem` then reads "not valid JSON (...)" or "nested deeper than N levels").
    static std::optional<nlohmann::json> parse(std::string_view text, int maxDepth, std::string& problem);
    // BoundedFile::read and parse; `problem` then starts with the file's name.
    static std::optional<nlohmann::json> read(const std::filesystem::path& file, std::uintmax_t maxBytes, int maxDepth,
                                              std::string& problem);
};

}  // namespace engine
