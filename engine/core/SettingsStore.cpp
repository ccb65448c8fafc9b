#include "engine/core/SettingsStore.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Log.h"

namespace engine {

bool SettingsStore::loaded_ = false;

namespace {
std::filesystem::path storeFile() { return DataPaths::dataDir() / "settings.json"; }

std::string stamp() {
    std::time_t t = std::time(nullptr);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", std::gmtime(&t));
    return buf;
}
}  // namespace

std::map<std::string, SettingsStore::Value>& SettingsStore::values() {
    static std::map<std::string, Value> v;
    if (loaded_) return v;
    loaded_ = true;
    v.clear();
    std::string text;
    auto file = storeFile();
    if (!AtomicFile::read(file, text)) return v;
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        // Never drop a file we cannot read: keep it aside for the player or a developer.
        auto aside = file;
        aside += ".unreadable-" + stamp();
        std::error_code ec;
        std::filesystem::rename(file, aside, ec);
        Log::error(file.string() + ": not a settings object; kept as " + aside.filename().string() +
                   ", starting with empty settings");
        return v;
    }
    for (auto& [k, val] : j.items()) {
        if (val.is_number_integer())
            v[k] = val.get<int>();
        else if (val.is_number())
            v[k] = val.get<float>();
        else if (val.is_string())
            v[k] = val.get<std::string>();
    }
    return v;
}

bool SettingsStore::hasKey(const std::string& key) { return values().count(key) > 0; }

int SettingsStore::getInt(const std::string& key, int fallback) {
    auto& v = values();
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

float SettingsStore::getFloat(const std::string& key, float fallback) {
    auto& v = values();
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) {
    auto& v = values();
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

void SettingsStore::setInt(const std::string& key, int value) { values()[key] = value; }
void SettingsStore::setFloat(const std::string& key, float value) { values()[key] = value; }
void SettingsStore::setString(const std::string& key, const std::string& value) { values()[key] = value; }
void SettingsStore::deleteKey(const std::string& key) { values().erase(key); }

bool SettingsStore::save() {
    nlohmann::json j = nlohmann::json::object();
    for (auto& entry : values()) std::visit([&](auto&& x) { j[entry.first] = x; }, entry.second);
    std::string error;
    if (!AtomicFile::write(storeFile(), j.dump(), &error)) {
        Log::error("settings not saved: " + error);
        return false;
    }
    return true;
}

void SettingsStore::reload() { loaded_ = false; }

}  // namespace engine
