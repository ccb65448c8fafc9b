#pragma once
// The key-value settings store: ints, floats and strings, kept in memory and written to
// <data folder>/settings.json by save() (atomically).
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class SettingsStore {
public:
    static bool hasKey(const std::string& key);
    static int getInt(const std::string& key, int fallback = 0);
    static float getFloat(const std::string& key, float fallback = 0);
    static std::string getString(const std::string& key, const std::string& fallback = "");
    static void setInt(const std::string& key, int value);
    static void setFloat(const std::string& key, float value);
    static void setString(const std::string& key, const std::string& value);
    static void deleteKey(const std::string& key);
    // Writes the store; false (logged) when the file cannot be written.
    static bool save();
    // Forgets the in-memory values so the next access reads the file again (tests, a new
    // data folder).
    static void reload();

private:
    using Value = std::variant<int, float, std::string>;
    static std::map<std::string, Value>& values();
    static bool loaded_;
};

}  // namespace engine
