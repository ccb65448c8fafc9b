/*
 * Looks interface texts up in two tables held for one language at a time: the language's own and
 * the English fallback. Before each lookup the held code is compared with the current one, and
 * both tables are read again when they differ, so a new language shows at the next lookup.
 * Formatting is built on the plain lookup and shares its fallbacks.
 */
#include "game/platform/LanguageText.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/FontChain.h"
#include "game/platform/Util.h"

namespace canopy {

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

// `english` stays empty when `code` is "en", because `texts` is then already that table.
struct Loaded {
    std::string code;
    Table texts, english;
};

std::optional<Loaded>& loaded() {
    static std::optional<Loaded> l;
    return l;
}

// A resource that is absent or not an object gives an empty table, so its keys fall through to
// English. Values that are not strings are skipped one by one.
Table readTable(const std::string& code) {
    Table t;
    const std::string name = "Tex/ui/" + code;
    auto text = engine::Resources::loadText(name);
    if (!text) return t;
    std::string problem;
    auto j = engine::BoundedJson::parse(*text, 2, problem);
    if (!j || !j->is_object()) {
        engine::Log::error(name + ": not a JSON object of texts");
        return t;
    }
    for (auto& [key, value] : j->items())
        if (value.is_string()) t[key] = value.get<std::string>();
    return t;
}

const Loaded& current() {
    auto& l = loaded();
    const std::string code = Util::GetLangugeTrimCode();
    if (!l || l->code != code) {
        l = Loaded{code, readTable(code), code == "en" ? Table{} : readTable("en")};
        // Han characters take the forms of the language being read.
        engine::FontChain::setHanLanguage(code == "zhs" ? "zh-Hans" : code == "zht" ? "zh-Hant" : code);
    }
    return *l;
}

}  // namespace

std::string LanguageText::get(std::string_view key) {
    const Loaded& l = current();
    if (auto it = l.texts.find(key); it != l.texts.end()) return it->second;
    if (auto it = l.english.find(key); it != l.english.end()) return it->second;
    // Kept for the life of the process, so a key is reported once even if the language changes or
    // the tables are reloaded.
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(key)).second) engine::Log::error("no interface text \"" + std::string(key) + "\"");
    return std::string(key);
}

std::string LanguageText::format(std::string_view key, const std::vector<std::string>& args) {
    std::string s = get(key);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string mark = std::string("{").append(std::to_string(i)).append("}");
        // The search resumes after the inserted text, so an argument that contains its own mark
        // cannot loop for ever. "{0}/{1}" with "3" and "10" becomes "3/10".
        for (std::size_t at = s.find(mark); at != std::string::npos; at = s.find(mark, at + args[i].size()))
            s.replace(at, mark.size(), args[i]);
    }
    return s;
}

void LanguageText::reload() { loaded().reset(); }

}  // namespace canopy
