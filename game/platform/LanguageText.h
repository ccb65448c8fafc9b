#pragma once
// The interface texts of the current language by key, from the resource "Tex/ui/<code>"
// (a JSON object of key -> text). A key the language lacks comes from English; a key English
// lacks too is shown as the key itself (and logged once), so a missing text is visible
// rather than blank.
#include <string>
#include <string_view>
#include <vector>

namespace canopy {

class LanguageText {
public:
    static std::string get(std::string_view key);
    // get() with "{0}", "{1}", ... replaced by the arguments in order.
    static std::string format(std::string_view key, const std::vector<std::string>& args);
    // Forgets the loaded texts (the language changed).
    static void reload();
};

}  // namespace canopy
