#pragma once
// Sharing, web pages, the device identifier and the device language.
//   Share copies "title - store page" (and what goes with it) to the system clipboard and says
//   so on screen.
//   openUrl hands an address to the system (SDL_OpenURL) and says on screen when that failed.
// Automatic runs and tests swap the two system calls for recorders (setSystem), so nothing
// leaves the process.
#include <functional>
#include <string>
#include <vector>

namespace canopy {

class SupportTools {
public:
    struct System {
        std::function<bool(const std::string& url)> openUrl;
        std::function<bool(const std::string& text)> setClipboard;
    };
    // The real system: SDL_OpenURL and SDL_SetClipboardText.
    static System realSystem();
    // Records every call and reports success; recorded() lists "url:<address>" and
    // "clipboard:<text>" in order.
    static System recordingSystem();
    static void setSystem(System system);
    static const std::vector<std::string>& recorded() { return recorded_; }
    static void clearRecorded() { recorded_.clear(); }

    // `with`, when given, follows on its own line (a replay to watch).
    static void Share(const std::string& title, const std::string& packageName, const std::string& with = "");
    // `what` names the page in the failure line ("the help page").
    static bool openUrl(const std::string& url, const std::string& what);
    // The configured help page: a web address, or a page shipped among the resources (opened
    // as a file address); "" when none is configured or the shipped page is missing.
    static std::string helpUrl();
    // The store page of an application, from the configured address pattern.
    static std::string storePageUrl(const std::string& packageName);

    // A short identifier that stays the same for this installation: eight hex digits, made up
    // once and kept in the data folder.
    static std::string UUID_SHORT();
    // The device's first preferred language as a tag, as the device names it ("en-US",
    // "zh-TW"); "" when it names none.
    static std::string GetLanguageCode();

private:
    static System& system();
    static inline std::vector<std::string> recorded_;
};

}  // namespace canopy
