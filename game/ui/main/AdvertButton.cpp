/*
 * Loads a button's language-specific pictures and puts them into its image and its sprite states.
 */
#include "game/ui/main/AdvertButton.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/manager/GameManager.h"

namespace canopy {

void dressAdvertButton(engine::Button& button, const std::string& name) {
    auto picture = [](const std::string& n) {
        // No file name gives an empty sprite, which the tests below treat as a missing picture.
        auto file = GameManager::getLangugeFileName(FILETTYPE::Png, n);
        return file ? engine::SpriteLibrary::get(*file) : engine::Sprite{};
    };
    if (engine::Sprite on = picture(name)) {
        if (auto* img = button.getComponent<engine::Image>()) img->sprite = on;
        button.spriteState.highlighted = on;
        button.spriteState.pressed = on;
        button.spriteState.selected = on;
    }
    if (engine::Sprite off = picture(name + "_off")) button.spriteState.disabled = off;
    // The states were only stored so far; the refresh comes last so it works from the new set.
    button.refresh();
}

}  // namespace canopy
