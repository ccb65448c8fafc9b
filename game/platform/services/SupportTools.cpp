/*
 * Hands text and addresses to the system and supplies the store and help addresses, a device
 * identifier and the language tag. Share() and openUrl() both go through the pair of functions
 * held by system(), so one setSystem() call redirects them together. They report on screen through
 * ServiceNotice, openUrl() only when it fails. The address builders read ServiceConfig and may
 * return an empty string, which openUrl() treats as a failure.
 */
#include "game/platform/services/SupportTools.h"

#include <SDL.h>

#include <cctype>
#include <random>

#include "engine/core/AtomicFile.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/platform/LanguageText.h"
#include "game/platform/services/ServiceConfig.h"
#include "game/platform/services/ServiceNotice.h"

namespace canopy {

namespace {
bool isDeviceId(const std::string& s) {
    if (s.size() != 8) return false;
    // The cast matters because isxdigit is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}
}  // namespace

SupportTools::System SupportTools::realSystem() {
    // Both SDL calls return 0 on success, hence the comparison that turns it into true.
    return {[](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; },
            [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }};
}

SupportTools::System SupportTools::recordingSystem() {
    return {[](const std::string& url) {
                recorded_.push_back("url:" + url);
                return true;
            },
            [](const std::string& text) {
                recorded_.push_back("clipboard:" + text);
                return true;
            }};
}

SupportTools::System& SupportTools::system() {
    // Made on first use, so the real system is in force until setSystem() replaces it.
    static System s = realSystem();
    return s;
}

void SupportTools::setSystem(System s) { system() = std::move(s); }

std::string SupportTools::storePageUrl(const std::string& packageName) {
    std::string url = ServiceConfig::get().storePageUrl;
    const std::string mark = "{package}";
    // Only the first mark is replaced, and a pattern without one comes back unchanged.
    if (auto at = url.find(mark); at != std::string::npos) url.replace(at, mark.size(), packageName);
    return url;
}

std::string SupportTools::helpUrl() {
    const std::string url = ServiceConfig::get().helpUrl;
    // Anything with "://" in it is passed on as a full address; the rest is treated as a path
    // below the resource root.
    if (url.empty() || url.find("://") != std::string::npos) return url;
    if (!engine::Resources::isSafeName(url)) return "";
    std::error_code ec;
    // A file address needs the full path. The overloads taking `ec` turn a file system error into
    // "" where the others would throw.
    const auto file = std::filesystem::absolute(engine::Resources::root() / url, ec);
    return !ec && std::filesystem::is_regular_file(file, ec) ? "file://" + file.string() : "";
}

void SupportTools::Share(const std::string& title, const std::string& packageName, const std::string& with) {
    const std::string page = storePageUrl(packageName);
    std::string text = page.empty() ? title : title + " - " + page;
    if (!with.empty()) text += "\n" + with;
    if (system().setClipboard && system().setClipboard(text))
        ServiceNotice::show(LanguageText::get("share.copied"));
    else
        ServiceNotice::show(LanguageText::get("share.failed"));
}

bool SupportTools::openUrl(const std::string& url, const std::string& what) {
    // The checks run left to right: an empty address never reaches the system, and an unset
    // function counts as a failure, since calling it would throw.
    const bool ok = !url.empty() && system().openUrl && system().openUrl(url);
    if (!ok) {
        engine::Log::info("could not open " + (url.empty() ? std::string("an unconfigured address") : url));
        ServiceNotice::show(LanguageText::format("link.failed", {what}));
    }
    return ok;
}

std::string SupportTools::UUID_SHORT() {
    const auto file = engine::DataPaths::dataDir() / "device-id";
    std::string id, error;
    // The file holds eight hex digits; anything much longer is not ours.
    if (auto text = engine::BoundedFile::read(file, 256, error)) {
        id = std::move(*text);
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
        // A file that is not exactly eight hex digits after its line ends are trimmed falls
        // through, and a new identifier replaces it.
        if (isDeviceId(id)) return id;
    }
    std::random_device rd;
    std::uniform_int_distribution<unsigned> dist(0, 0xffffffffu);
    static constexpr char kHex[] = "0123456789abcdef";
    const unsigned v = dist(rd);
    id.clear();
    // Goes from the highest four bits to the lowest and keeps leading zeros, so 0x1a2b gives
    // "00001a2b", always the eight digits isDeviceId() asks for.
    for (int i = 7; i >= 0; --i) id.push_back(kHex[(v >> (i * 4)) & 0xf]);
    // A lost identifier only means a new one next run; the game goes on either way.
    if (!engine::AtomicFile::write(file, id + "\n", &error)) engine::Log::error("device id not kept: " + error);
    return id;
}

std::string SupportTools::GetLanguageCode() {
    std::string tag;
    // SDL ends the list with an entry whose language is null, so the first entry can be read even
    // when the list is empty. The strings are copied into `tag` before the list is freed.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            tag = locales[0].language;
            if (locales[0].country) tag += std::string("-") + locales[0].country;
        }
        SDL_free(locales);
    }
    return tag;
}

}  // namespace canopy
