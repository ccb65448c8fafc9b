#pragma once
// A rig read from a JSON text resource (assets/Resources/Skeletons/<name>.json): parts drawn as
// pictures and parented to each other, skins that swap parts' pictures, and named animations
// of keyed part offsets. Keys are resolved at load time so sampling never looks back: every
// key carries all its fields, missing ones holding the previous key's value.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SkeletonPart {
    std::string name;
    std::string sprite;  // set-up picture
    int parent = -1;     // index of an earlier part, -1 for the root
    float x = 0, y = 0;  // pivot offset from the parent's pivot, world units, y up
    float w = 0, h = 0;  // drawn size
    float pivotX = 0.5f, pivotY = 0.5f;
    float rot = 0;  // set-up rotation, degrees counter-clockwise
    int order = 0;  // draw order, lower first
};

struct SkeletonKey {
    float t = 0;
    float rot = 0, x = 0, y = 0;  // added to the set-up values
    float sx = 1, sy = 1;         // multiply the set-up scale (1)
    float alpha = 1;
    std::string sprite;  // non-empty: the part shows this picture from this key on
};

struct SkeletonChannel {
    int part = 0;
    bool keysBone = false;  // some key gives rot, x, y, sx or sy
    bool keysAlpha = false;
    bool keysSprite = false;
    std::vector<SkeletonKey> keys;  // sorted by t, at least one
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;
    bool loop = false;  // the file's default; the flag given when playing wins
    std::vector<SkeletonChannel> channels;
    bool keysPart(int part) const;
};

class SkeletonData {
public:
    // Parses a rig; nothing (with the reason in `error`) when the text is not a usable rig.
    // Keys naming unknown parts are dropped and reported in `warnings`.
    static std::shared_ptr<const SkeletonData> parse(const std::string& jsonText, std::string* error = nullptr,
                                                     std::vector<std::string>* warnings = nullptr);

    const std::vector<SkeletonPart>& parts() const { return parts_; }
    int findPart(const std::string& name) const;  // -1 when absent
    const SkeletonAnimationData* findAnimation(const std::string& name) const;
    const std::map<std::string, SkeletonAnimationData>& animations() const { return animations_; }
    bool hasSkin(const std::string& name) const { return skins_.count(name) != 0; }
    // The picture a skin gives a part; nothing when the skin does not name it.
    std::optional<std::string> skinSprite(const std::string& skin, const std::string& part) const;
    std::vector<std::string> skinNames() const;

private:
    std::vector<SkeletonPart> parts_;
    std::map<std::string, std::map<std::string, std::string>> skins_;
    std::map<std::string, SkeletonAnimationData> animations_;
};

// Rigs by resource name ("Skeletons/baby"), loaded once. A missing or broken rig is logged
// once and stays missing until clear().
class SkeletonDataCache {
public:
    static std::shared_ptr<const SkeletonData> get(const std::string& resourceName);
    static void clear();
};

}  // namespace engine
