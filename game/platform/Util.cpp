/*
 * Decides which language the game shows and keeps the player's choice. The answer comes from the
 * process-wide override, then the stored choice, then the device's tag reduced to one of the known
 * codes. The language table is also the list that stored and newly chosen codes are checked
 * against, so adding a language means extending both the table and the tag mapping.
 */
#include "game/platform/Util.h"

#include <cctype>

#include "engine/core/SettingsStore.h"
#include "game/platform/services/SupportTools.h"
#include "game/profile/PlayerInfo.h"

namespace canopy {

const std::array<Util::Language, 16>& Util::languages() {
    static const std::array<Language, 16> all{{
        {"en", "English"},
        {"ko", "한국어"},
        {"ja", "日本語"},
        {"zhs", "简体中文"},
        {"zht", "繁體中文"},
        {"de", "Deutsch"},
        {"fr", "Français"},
        {"es", "Español"},
        {"it", "Italiano"},
        {"pt", "Português"},
        {"id", "Bahasa Indonesia"},
        {"vi", "Tiếng Việt"},
        {"tr", "Türkçe"},
        {"th", "ไทย"},
        {"ru", "Русский"},
        {"hi", "हिन्दी"},
    }};
    return all;
}

bool Util::isLanguage(std::string_view language, std::string_view value) { return language.starts_with(value); }

// Lower-cases the tag first, as isLanguage() is case-sensitive, then matches by prefix so that
// region suffixes do not matter: "pt-BR" becomes "pt-br" and gives "pt".
std::string Util::trimCode(std::string_view tag) {
    std::string lang(tag);
    for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (isLanguage(lang, "ko")) return "ko";
    if (isLanguage(lang, "ja")) return "ja";
    if (isLanguage(lang, "zh")) {
        // The game's own codes are tested first so that they map to themselves.
        if (isLanguage(lang, "zhs")) return "zhs";
        if (isLanguage(lang, "zht")) return "zht";
        if (isLanguage(lang, "zh-hans") || isLanguage(lang, "zh_cn")) return "zhs";
        if (isLanguage(lang, "zh-hant") || isLanguage(lang, "zh-hk")) return "zht";
        if (isLanguage(lang, "zh-cn")) return "zhs";
        // Chinese tags that matched nothing above, such as a bare "zh" or "zh-tw", take the
        // traditional script.
        return "zht";
    }
    if (isLanguage(lang, "de")) return "de";
    if (isLanguage(lang, "it")) return "it";
    if (isLanguage(lang, "es")) return "es";
    if (isLanguage(lang, "fr")) return "fr";
    // "in" is the older ISO code for Indonesian, which some platforms still report.
    if (isLanguage(lang, "id") || isLanguage(lang, "in")) return "id";
    if (isLanguage(lang, "pt")) return "pt";
    if (isLanguage(lang, "vi")) return "vi";
    if (isLanguage(lang, "tr")) return "tr";
    if (isLanguage(lang, "th")) return "th";
    if (isLanguage(lang, "ru")) return "ru";
    if (isLanguage(lang, "hi")) return "hi";
    return "en";
}

namespace {
// Needs an exact match, case included: "en" is known, "EN" and "en-US" are not.
bool isKnownCode(const std::string& code) {
    for (const auto& l : Util::languages())
        if (code == l.code) return true;
    return false;
}
}  // namespace

std::string Util::GetLangugeTrimCode() {
    // The override is returned as given, without a check against the table.
    if (languageOverride_) return *languageOverride_;
    const std::string chosen = chosenLanguage();
    if (!chosen.empty()) return chosen;
    return trimCode(SupportTools::GetLanguageCode());
}

bool Util::setChosenLanguage(const std::string& code) {
    // Refused before anything is touched, so an unknown code leaves the earlier choice in place.
    if (!code.empty() && !isKnownCode(code)) return false;
    if (code.empty())
        engine::SettingsStore::deleteKey(kChosenLanguageKey);
    else
        engine::SettingsStore::setString(kChosenLanguageKey, code);
    engine::SettingsStore::save();
    // The profile keeps the pop-ups' lines of the language it loaded.
    if (PlayerInfo* profile = PlayerInfo::existing()) profile->setLangugeString();
    return true;
}

std::string Util::chosenLanguage() {
    const std::string code = engine::SettingsStore::getString(kChosenLanguageKey);
    // The stored value is checked again on reading; a code no longer in the table counts as no
    // choice, and the device language applies.
    return isKnownCode(code) ? code : "";
}

void Util::setLanguageOverride(std::optional<std::string> code) { languageOverride_ = std::move(code); }

}  // namespace canopy
