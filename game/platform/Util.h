#pragma once
// Small device helpers: the device language and the short device identifier.
#include <optional>
#include <string>

namespace canopy {

class Util {
public:
    // Two-letter lower-case language code of the device's first preferred locale; "en" when
    // the device names none.
    static std::string GetLangugeTrimCode();
    // Makes GetLangugeTrimCode answer `code` (tests, a --lang flag); nullopt goes back to the
    // device.
    static void setLanguageOverride(std::optional<std::string> code);

    // A short identifier that stays the same for this installation: eight hex digits, made up
    // once and kept in the data folder.
    static std::string getShortDeviceId();

private:
    static inline std::optional<std::string> languageOverride_;
};

}  // namespace canopy
