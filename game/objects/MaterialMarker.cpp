/*
 * Keeps the sprite renderer on this object in step with the parent object by polling it on every
 * update. The parent's tag picks the picture and the player's option decides whether it shows.
 * With an empty shape the sprite is left alone and only visibility changes.
 */
#include "game/objects/MaterialMarker.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/objects/Target.h"
#include "game/platform/PlayerOptions.h"

namespace canopy {

// "IceObject" with "srect" gives "Sprites/Markers/ice_srect"; an unlisted tag gives an empty
// string, which update() takes as "keep the present sprite".
std::string MaterialMarker::pictureOf(const std::string& tag, const std::string& shape) {
    if (shape.empty()) return "Sprites/Markers/target";
    const char* material = tag == "IceObject"     ? "ice"
                           : tag == "WoodObject"  ? "wood"
                           : tag == "StoneObject" ? "stone"
                           : tag == "IronObject"  ? "iron"
                                                  : nullptr;
    return material ? "Sprites/Markers/" + std::string(material) + "_" + shape : "";
}

void MaterialMarker::start() { update(); }

void MaterialMarker::update() {
    auto* look = getComponent<engine::SpriteRenderer>();
    engine::Transform* owner = transform().parent();
    if (!look || !owner) return;
    bool on = PlayerOptions::markers();
    if (shape.empty()) {
        if (auto* crate = owner->gameObject().getComponent<Target>()) on = on && !crate->getIsSendUp();
    } else if (owner->gameObject().tag != shownTag_) {
        // A block keeps its last material's pattern under any other tag (a part split off).
        shownTag_ = owner->gameObject().tag;
        // The tag was stored before this lookup, even if it has no picture, so the lookup runs
        // once per tag change.
        const std::string picture = pictureOf(shownTag_, shape);
        if (!picture.empty()) look->sprite = engine::SpriteLibrary::get(picture);
    }
    if (look->enabled() != on) look->setEnabled(on);
}

}  // namespace canopy
