/*
 * Resolves a resource name to a sprite once, then answers from a process-wide cache. get() fills
 * the cache and hands out texture ids, which nameOf() turns back into names. exists() goes through
 * get(), so merely asking can assign an id.
 */
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/PictureInfo.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

struct Library {
    std::unordered_map<std::string, Sprite> byName;  // misses are kept too (texture 0)
    std::vector<std::string> names;                  // texture id - 1 -> resource name
};

Library& library() {
    static Library lib;
    return lib;
}

}  // namespace

Sprite SpriteLibrary::get(const std::string& resourceName) {
    Library& lib = library();
    if (auto it = lib.byName.find(resourceName); it != lib.byName.end()) return it->second;
    Sprite s;
    s.name = resourceName;
    if (Resources::isSafeName(resourceName)) {
        if (auto path = Resources::picturePath(resourceName)) {
            if (auto size = PictureInfo::naturalSize(*path)) {
                lib.names.push_back(resourceName);
                // Size after the push: the first picture gets 1, leaving 0 to mean no sprite.
                s.texture = static_cast<TextureId>(lib.names.size());
                s.pixelSize = *size;
            } else {
                Log::error(path->string() + ": picture has no readable size");
            }
        }
    }
    // A failed lookup is stored as well, so a picture added later stays missing until clear().
    lib.byName.emplace(resourceName, s);
    return s;
}

bool SpriteLibrary::exists(const std::string& resourceName) { return static_cast<bool>(get(resourceName)); }

const std::string& SpriteLibrary::nameOf(TextureId id) {
    static const std::string none;
    const Library& lib = library();
    if (id == 0 || id > lib.names.size()) return none;
    return lib.names[id - 1];
}

// Ids restart at 1 afterwards, so one kept from before may name a different picture.
void SpriteLibrary::clear() {
    library().byName.clear();
    library().names.clear();
}

}  // namespace engine
