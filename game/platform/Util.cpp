#include "game/platform/Util.h"

#include <SDL.h>

#include <cctype>
#include <random>

#include "engine/core/AtomicFile.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Log.h"

namespace canopy {

namespace {
std::string lowerLetters(const char* s) {
    std::string out;
    for (; s && *s && out.size() < 2; ++s) {
        unsigned char c = static_cast<unsigned char>(*s);
        if (!std::isalpha(c)) break;
        out.push_back(static_cast<char>(std::tolower(c)));
    }
    return out;
}

bool isDeviceId(const std::string& s) {
    if (s.size() != 8) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}
}  // namespace

void Util::setLanguageOverride(std::optional<std::string> code) { languageOverride_ = std::move(code); }

std::string Util::GetLangugeTrimCode() {
    if (languageOverride_) return *languageOverride_;
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) code = lowerLetters(locales[0].language);
        SDL_free(locales);
    }
    return code.size() == 2 ? code : "en";
}

std::string Util::getShortDeviceId() {
    const auto file = engine::DataPaths::dataDir() / "device-id";
    std::string id, error;
    // The file holds eight hex digits; anything much longer is not ours.
    if (auto text = engine::BoundedFile::read(file, 256, error)) {
        id = std::move(*text);
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
        if (isDeviceId(id)) return id;
    }
    std::random_device rd;
    std::uniform_int_distribution<unsigned> dist(0, 0xffffffffu);
    static constexpr char kHex[] = "0123456789abcdef";
    unsigned v = dist(rd);
    id.clear();
    for (int i = 7; i >= 0; --i) id.push_back(kHex[(v >> (i * 4)) & 0xf]);
    // A lost identifier only means a new one next run; the game goes on either way.
    if (!engine::AtomicFile::write(file, id + "\n", &error)) engine::Log::error("device id not kept: " + error);
    return id;
}

}  // namespace canopy
