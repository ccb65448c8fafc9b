#pragma once
// The privacy-consent step. A consent form appears only where the region setting says the
// player's region needs one, and only until it has been answered; the answer is kept in the
// settings store. Either answer lets adverts start: accepting allows personalised ones,
// declining asks for non-personalised ones. With adverts turned off the step reports that
// adverts must not start.
#include <functional>
#include <string>

#include "game/platform/services/ServiceObject.h"

namespace canopy {

class UmpManager : public ServiceObject<UmpManager> {
public:
    static constexpr const char* kObjectName = "UmpManager";
    // Settings-store keys: 1 when the player's region needs a consent form; the kept answer
    // ("1" accepted, "0" declined).
    static constexpr const char* kRegionKey = "CANOPY_CONSENT_REGION";
    static constexpr const char* kAnswerKey = "CANOPY_CONSENT";

    static bool isEU();
    // Runs the consent step; `onDone` hears whether adverts may be started.
    static void ShowPrivacyOptions(std::function<void(bool)> onDone);
    // Whether the consent step would show its form now (the region needs one, none answered).
    static bool needsForm();
    // The kept consent string; its first character is "1" when personalised adverts are
    // allowed. Answers on the next frame.
    static void GetTcfString(std::function<void(const std::string&)> onString);

    // The consent form's answer.
    void answer(bool accepted);
    bool isAsking() const { return static_cast<bool>(waiting_); }

private:
    std::function<void(bool)> waiting_;
};

}  // namespace canopy
