/*
 * Keeps the settings in one static map that values() fills from the JSON file on first access and
 * hands out by reference. The getters, setters and save() below reach the map through values(), so
 * whichever runs first triggers the load. Changes stay in memory until save() writes the whole map
 * back. The loaded_ flag decides whether the file is read again, and saveBlocked_ carries a failed
 * rescue of an unreadable file from the load to save().
 */
#include "engine/core/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/DataPaths.h"
#include "engine/core/KeptAside.h"
#include "engine/core/Log.h"

namespace engine {

bool SettingsStore::loaded_ = false;
bool SettingsStore::saveBlocked_ = false;

// The flag is set before the file is touched, so a missing or unreadable file is dealt with once
// and not on every access. The map is cleared here because reload() only lowers the flag and
// leaves the old values in place.
std::map<std::string, SettingsStore::Value>& SettingsStore::values() {
    static std::map<std::string, Value> v;
    if (loaded_) return v;
    loaded_ = true;
    saveBlocked_ = false;
    v.clear();
    const std::filesystem::path file = SettingsStore::file();
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present and goes on to the read.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return v;
    std::string error;
    auto text = BoundedFile::read(file, kMaxFileBytes, error);
    nlohmann::json j;
    if (text) {
        // Settings are one flat object; anything nested is skipped below, but not too deep.
        std::string problem;
        auto parsed = BoundedJson::parse(*text, kMaxDepth, problem);
        if (parsed && parsed->is_object())
            j = std::move(*parsed);
        else
            error = file.string() + ": not a settings object";
    }
    if (!error.empty()) {
        // Never drop a file we cannot read: keep it aside for the player or a developer. If
        // even that fails, the store is not written this run, so the file stays as it is.
        std::string why;
        if (auto aside = KeptAside::move(file, why)) {
            Log::error(error + "; kept as " + aside->filename().string() + ", starting with empty settings");
        } else {
            saveBlocked_ = true;
            Log::error(error + "; it could not be moved aside, so settings are not saved this run");
        }
        return v;
    }
    for (auto& [k, val] : j.items()) {
        // This test comes before is_number(), which is true for whole numbers as well and would
        // turn them all into floats.
        if (val.is_number_integer()) {
            // Whole numbers beyond an int are kept at its limit rather than wrapped around.
            long long wide = 0;
            // An unsigned value can exceed long long, so it is capped before the cast. For example
            // 3000000000 fits in wide, is then clamped to 2147483647, and the difference between
            // the two triggers the log line.
            if (val.is_number_unsigned())
                wide = static_cast<long long>(
                    std::min<unsigned long long>(val.get<unsigned long long>(), std::numeric_limits<long long>::max()));
            else
                wide = val.get<long long>();
            int clamped = static_cast<int>(
                std::clamp<long long>(wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
            if (clamped != wide)
                Log::error(file.string() + ": \"" + k + "\" " + val.dump() + " is beyond a whole-number setting; " +
                           std::to_string(clamped) + " used");
            v[k] = clamped;
        } else if (val.is_number()) {
            // Converting a double outside the float range is undefined, so the clamp comes first:
            // 1e39 becomes the largest float, about 3.4e38.
            double d = val.get<double>();
            constexpr double kLimit = std::numeric_limits<float>::max();
            float f = static_cast<float>(std::clamp(d, -kLimit, kLimit));
            if (std::fabs(d) > kLimit)
                Log::error(file.string() + ": \"" + k + "\" " + val.dump() + " is beyond a decimal setting; " +
                           std::to_string(f) + " used");
            v[k] = f;
        } else if (val.is_string()) {
            v[k] = val.get<std::string>();
        }
    }
    return v;
}

std::filesystem::path SettingsStore::file() { return DataPaths::dataDir() / "settings.json"; }

bool SettingsStore::hasKey(const std::string& key) { return values().count(key) > 0; }

// The stored type has to match: a key holding a float or a string gives the fallback, with no
// conversion. The other getters follow the same rule, so a 1 in the file is an int and getFloat()
// does not return it.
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

// A setter replaces the type along with the value, so setInt() on a key that held a string makes
// it an int.
void SettingsStore::setInt(const std::string& key, int value) { values()[key] = value; }
void SettingsStore::setFloat(const std::string& key, float value) { values()[key] = value; }
void SettingsStore::setString(const std::string& key, const std::string& value) { values()[key] = value; }
void SettingsStore::deleteKey(const std::string& key) { values().erase(key); }

bool SettingsStore::save() {
    // The load has to happen before saveBlocked_ is tested, because it is the load that sets it.
    auto& store = values();
    if (saveBlocked_) {
        Log::error("settings not saved: " + file().string() + " could not be read and is left as it is");
        return false;
    }
    nlohmann::json j = nlohmann::json::object();
    for (auto& entry : store) std::visit([&](auto&& x) { j[entry.first] = x; }, entry.second);
    std::string error;
    // Replacement keeps a stray byte in a stored text from failing the whole save.
    if (!AtomicFile::write(file(), j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), &error)) {
        Log::error("settings not saved: " + error);
        return false;
    }
    return true;
}

// Unsaved changes are lost: the next access clears the map, and lifts a save block, before it
// reads the file.
void SettingsStore::reload() { loaded_ = false; }

}  // namespace engine
