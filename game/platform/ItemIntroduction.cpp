#include "game/platform/ItemIntroduction.h"

#include "engine/core/SettingsStore.h"
#include "game/platform/LanguageText.h"

namespace canopy {

using engine::SettingsStore;

std::string ItemIntroduction::key(int item) {
    return std::string("item.").append(std::to_string(item)).append(".about");
}

std::string ItemIntroduction::text(int item) { return LanguageText::get(key(item)); }

bool ItemIntroduction::met(int item) {
    if (item < 0 || item >= kItems) return true;
    return (SettingsStore::getInt(kMetKey, 0) >> item) & 1;
}

bool ItemIntroduction::firstUse(int item) {
    if (met(item)) return false;
    SettingsStore::setInt(kMetKey, SettingsStore::getInt(kMetKey, 0) | (1 << item));
    // Not kept (a full disk): the line comes again next time, which does no harm.
    SettingsStore::save();
    return true;
}

}  // namespace canopy
