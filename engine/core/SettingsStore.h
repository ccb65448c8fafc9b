#pragma once
// The key-value settings store: ints, floats and strings, kept in memory and written to
// <data folder>/settings.json by save() (atomically). A file that cannot be read is kept aside
// and the store starts empty; whole numbers beyond an int are held at its limit (logged).
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class SettingsStore {
public:
    // A handful of keys; a file this large is not one the game wrote.
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;
    static constexpr int kMaxDepth = 8;

    static bool hasKey(const std::string& key);
    static int getInt(const std::string& key, int fallback = 0);
    static float getFloat(const std::string& key, float fallback = 0);
    static std::string getString(const std::string& key, const std::string& fallback = "");
    static void setInt(const std::string& key, int value);
    static void setFloat(const std::string& key, float value);
    static void setString(const std::string& key, const std::string& value);
    static void deleteKey(const std::string& key);
    // Where the store lives, as messages name it.
    static std::filesystem::path file();
    // Writes the store; false (logged) when the file cannot be written.
    static bool save();
    // Forgets the in-memory values so the next access reads the file again (tests, a new
    // data folder).
    static void reload();

private:
    using Value = std::variant<int, float, std::string>;
    static std::map<std::string, Value>& values();
    static bool loaded_;
    static bool saveBlocked_;  // an unreadable file could not be moved aside
};

}  // namespace engine
