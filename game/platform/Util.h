#pragma once
// The language of the game: the device language mapped to the code that names the language
// files, or the language the player chose in the options.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace canopy {

class Util {
public:
    // Every code the language files are named by, in the options panel's order, with the
    // language's own name.
    struct Language {
        const char* code;
        const char* name;
    };
    static const std::array<Language, 16>& languages();

    // The code of the language to show: the player's choice when they made one, else the
    // device language through trimCode().
    static std::string GetLangugeTrimCode();
    // Maps a language tag to a language-file code ("zh-TW" -> "zht", "pl" -> "en").
    static std::string trimCode(std::string_view tag);
    // True when `language` begins with `value` (case-sensitive).
    static bool isLanguage(std::string_view language, std::string_view value);

    // The options panel's choice, kept in the settings store; "" goes back to the device
    // language. Unknown codes are refused (false).
    static bool setChosenLanguage(const std::string& code);
    static std::string chosenLanguage();
    // Makes GetLangugeTrimCode answer `code` for this process only (tests, --lang); nullopt
    // goes back to the choice or the device.
    static void setLanguageOverride(std::optional<std::string> code);

    static constexpr const char* kChosenLanguageKey = "CANOPY_LANGUAGE";

private:
    static inline std::optional<std::string> languageOverride_;
};

}  // namespace canopy
