/*
 * Turns a rig's JSON text into a read-only SkeletonData and caches it by resource name. parse()
 * reads the parts first, because their name-to-index map then resolves parents, checks skins and
 * ties animation keys to parts. The field and key readers throw on bad values, and parse() turns
 * that into a null result with a reason, so a half-read rig is not handed out.
 * SkeletonDataCache::get() loads, parses and logs on the first request for a name, then returns
 * the stored result until clear().
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

using nlohmann::json;

// A number field, or `fallback` when absent; anything but a finite number is an error.
float number(const json& object, const char* key, float fallback) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    if (!it->is_number()) throw std::runtime_error(std::string("\"") + key + "\" is not a number");
    auto v = it->get<double>();
    if (!std::isfinite(v)) throw std::runtime_error(std::string("\"") + key + "\" is not finite");
    return static_cast<float>(v);
}

// A string field, or `fallback` when absent or null; other types throw. An empty string is
// returned as it stands, not replaced by the fallback.
std::string text(const json& object, const char* key, const std::string& fallback = {}) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    if (!it->is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not a string");
    return it->get<std::string>();
}

// Builds one part's channel, filling each key's gaps from the key before it. Keys {t: 0, x: 2} and
// {t: 1, rot: 10} give a second key with both x = 2 and rot = 10. An empty list throws, so a
// finished channel has a first and a last key.
SkeletonChannel readChannel(int part, const json& keys) {
    if (!keys.is_array() || keys.empty()) throw std::runtime_error("keys of a part must be a non-empty array");
    struct Raw {
        const json* j;
        float t;
    };
    // Holds pointers into `keys`, which stay valid because the JSON is not changed while they are
    // in use.
    std::vector<Raw> raw;
    for (const auto& k : keys) {
        if (!k.is_object()) throw std::runtime_error("a key must be an object");
        raw.push_back({&k, number(k, "t", 0)});
    }
    // Sorting must come before the filling below, since the previous key means the one earlier in
    // time, not in the file. The stable sort keeps keys with equal times in file order.
    std::stable_sort(raw.begin(), raw.end(), [](const Raw& a, const Raw& b) { return a.t < b.t; });

    SkeletonChannel c;
    c.part = part;
    SkeletonKey previous;  // defaults for fields the first key leaves out
    for (const Raw& r : raw) {
        const json& k = *r.j;
        SkeletonKey key = previous;
        key.t = r.t;
        // The picture is the one field not carried over: a key holds a name only where it switches
        // the picture, and sampling searches backwards for the latest one.
        key.sprite.clear();
        // The flags record which groups of fields the channel mentions at all, so that sampling
        // can leave the part's other groups untouched.
        for (const char* f : {"rot", "x", "y", "sx", "sy"})
            if (k.contains(f)) c.keysBone = true;
        if (k.contains("alpha")) c.keysAlpha = true;
        key.rot = number(k, "rot", previous.rot);
        key.x = number(k, "x", previous.x);
        key.y = number(k, "y", previous.y);
        key.sx = number(k, "sx", previous.sx);
        key.sy = number(k, "sy", previous.sy);
        key.alpha = number(k, "alpha", previous.alpha);
        key.sprite = text(k, "sprite");
        if (!key.sprite.empty()) c.keysSprite = true;
        c.keys.push_back(key);
        previous = key;
    }
    return c;
}

}  // namespace

bool SkeletonAnimationData::keysPart(int part) const {
    return std::any_of(channels.begin(), channels.end(), [part](const SkeletonChannel& c) { return c.part == part; });
}

// Warnings are added as they are found, so `warnings` may hold some even when the result is null.
std::shared_ptr<const SkeletonData> SkeletonData::parse(const std::string& jsonText, std::string* error,
                                                        std::vector<std::string>* warnings) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<const SkeletonData> {
        if (error) *error = why;
        return nullptr;
    };
    // The false argument turns parse exceptions off; malformed text comes back as a discarded
    // value instead.
    json doc = json::parse(jsonText, nullptr, false);
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object()) return fail("a rig must be a JSON object");
    auto data = std::make_shared<SkeletonData>();
    try {
        auto parts = doc.find("parts");
        if (parts == doc.end() || !parts->is_array()) return fail("\"parts\" must be an array");
        std::unordered_map<std::string, int> index;
        for (const auto& p : *parts) {
            if (!p.is_object()) return fail("a part must be an object");
            SkeletonPart part;
            part.name = text(p, "name");
            if (part.name.empty()) return fail("a part has no name");
            if (index.count(part.name)) return fail("part \"" + part.name + "\" appears twice");
            part.sprite = text(p, "sprite");
            std::string parent = text(p, "parent", "root");
            if (parent != "root") {
                auto it = index.find(parent);
                // The index holds only parts already read, so a parent's index is lower than its
                // child's. This rules out cycles and lets partMatrices() work in one forward pass.
                if (it == index.end()) return fail("part \"" + part.name + "\" names a parent not defined before it");
                part.parent = it->second;
            }
            part.x = number(p, "x", 0);
            part.y = number(p, "y", 0);
            part.w = number(p, "w", 0);
            part.h = number(p, "h", 0);
            part.pivotX = number(p, "pivotX", 0.5f);
            part.pivotY = number(p, "pivotY", 0.5f);
            part.rot = number(p, "rot", 0);
            // Draw order within the rig: a float past the int range would not convert.
            part.order = static_cast<int>(std::clamp(number(p, "order", 0), -1e6f, 1e6f));
            // The size before push_back is the index this part is about to get. The name must be
            // copied into the index before the part is moved away.
            index.emplace(part.name, static_cast<int>(data->parts_.size()));
            data->parts_.push_back(std::move(part));
        }

        if (auto skins = doc.find("skins"); skins != doc.end()) {
            if (!skins->is_object()) return fail("\"skins\" must be an object");
            for (const auto& [skinName, map] : skins->items()) {
                if (!map.is_object()) return fail("skin \"" + skinName + "\" must be an object");
                auto& out = data->skins_[skinName];
                for (const auto& [partName, sprite] : map.items()) {
                    if (!sprite.is_string()) return fail("skin \"" + skinName + "\" maps a part to a non-string");
                    // An unknown part is only reported here; its entry still goes into the skin,
                    // unlike animation keys for unknown parts, which are dropped.
                    if (!index.count(partName) && warnings)
                        warnings->push_back("skin \"" + skinName + "\" names unknown part \"" + partName + "\"");
                    out[partName] = sprite.get<std::string>();
                }
            }
        }
        // Makes sure a "default" skin exists, so selecting it succeeds on every parsed rig. One
        // given by the file is kept as it is.
        data->skins_.try_emplace("default");

        if (auto anims = doc.find("animations"); anims != doc.end()) {
            if (!anims->is_object()) return fail("\"animations\" must be an object");
            for (const auto& [animName, a] : anims->items()) {
                if (!a.is_object()) return fail("animation \"" + animName + "\" must be an object");
                SkeletonAnimationData anim;
                anim.name = animName;
                auto loop = a.find("loop");
                // Anything but a boolean true, including a wrong type, counts as not looping
                // rather than as an error.
                anim.loop = loop != a.end() && loop->is_boolean() && loop->get<bool>();
                float lastKey = 0;
                if (auto keys = a.find("keys"); keys != a.end()) {
                    if (!keys->is_object()) return fail("keys of \"" + animName + "\" must be an object");
                    for (const auto& [partName, list] : keys->items()) {
                        auto it = index.find(partName);
                        if (it == index.end()) {
                            if (warnings)
                                warnings->push_back("animation \"" + animName + "\" keys unknown part \"" + partName +
                                                    "\"");
                            continue;
                        }
                        anim.channels.push_back(readChannel(it->second, list));
                        // readChannel() returns sorted, non-empty keys, so back() is the channel's
                        // latest one.
                        lastKey = std::max(lastKey, anim.channels.back().keys.back().t);
                    }
                }
                // Without a duration the animation ends at its latest key: channels ending at 0.5
                // and 1.25 give 1.25. A negative duration becomes 0.
                anim.duration = std::max(0.0f, number(a, "duration", lastKey));
                data->animations_.emplace(animName, std::move(anim));
            }
        }
    } catch (const std::exception& e) {
        // Errors thrown by number(), text() and readChannel() end here, and the partly filled rig
        // is released.
        return fail(e.what());
    }
    return data;
}

// parse() refuses repeated names, so the first match is the only one.
int SkeletonData::findPart(const std::string& name) const {
    for (std::size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer refers into this rig's map. Whoever keeps it must also keep the rig alive, as
// TrackEntry does with its `data`.
const SkeletonAnimationData* SkeletonData::findAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

// An unknown skin and a part the skin does not name both give nothing, which lets partSprite() try
// the next source. An empty name stored in the skin is returned as a value.
std::optional<std::string> SkeletonData::skinSprite(const std::string& skin, const std::string& part) const {
    auto s = skins_.find(skin);
    if (s == skins_.end()) return std::nullopt;
    auto p = s->second.find(part);
    if (p == s->second.end()) return std::nullopt;
    return p->second;
}

std::vector<std::string> SkeletonData::skinNames() const {
    std::vector<std::string> out;
    for (const auto& [name, map] : skins_) out.push_back(name);
    return out;
}

namespace {

// A function-local static is built on first use, so the cache works whenever the first call comes.
std::unordered_map<std::string, std::shared_ptr<const SkeletonData>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> c;
    return c;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonDataCache::get(const std::string& resourceName) {
    auto& c = cache();
    if (auto it = c.find(resourceName); it != c.end()) return it->second;
    std::shared_ptr<const SkeletonData> data;
    if (auto textOf = Resources::loadText(resourceName)) {
        std::string error;
        std::vector<std::string> warnings;
        data = SkeletonData::parse(*textOf, &error, &warnings);
        if (!data) Log::error("skeleton " + resourceName + ": " + error);
        for (const auto& w : warnings) Log::info("skeleton " + resourceName + ": " + w);
    } else {
        Log::error("skeleton " + resourceName + ": resource not found");
    }
    // A null result is stored too, so a missing or broken rig is not read and logged again at each
    // request.
    c.emplace(resourceName, data);
    return data;
}

// Drops only the cache's own references: rigs still held elsewhere live on, and the next get()
// loads a separate copy.
void SkeletonDataCache::clear() { cache().clear(); }

}  // namespace engine
