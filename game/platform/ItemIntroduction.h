#pragma once
// What an item does, in one line of the player's language: shown on the item's shop card, and
// over the stage the first time the player uses the item. Which items the player has met is
// kept in the settings store, so the line comes once per player, not once per stage.
#include <string>

namespace canopy {

class ItemIntroduction {
public:
    static constexpr int kItems = 3;
    static constexpr const char* kMetKey = "CANOPY_ITEMS_MET";  // a bit per item

    // The interface text key of the item's line ("item.0.about" ...).
    static std::string key(int item);
    static std::string text(int item);
    // True once: the first time the player uses `item` (noted and saved at once).
    static bool firstUse(int item);
    static bool met(int item);
};

}  // namespace canopy
