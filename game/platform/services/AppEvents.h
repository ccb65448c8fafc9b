#pragma once
// The social network's app-event log. It takes events only once initialised, which
// completes on the frame after init() is asked for; until then events are dropped, as the
// game expects of that service.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Sequence.h"
#include "game/platform/services/ServiceObject.h"

namespace canopy {

class AppEvents : public ServiceObject<AppEvents> {
public:
    static constexpr const char* kObjectName = "AppEvents";

    // Whether the service in this process is ready (false when it was never made).
    static bool isInitialized();
    // Starts initialisation; `onDone` runs once it completes (at once when already done).
    static void init(std::function<void()> onDone);
    // An app activation (start-up, back from the background).
    static void activateApp();
    // Logs `name` with its parameters (an object, or null for none). Dropped when not ready.
    static void logEvent(const std::string& name, const nlohmann::ordered_json& parameters = nullptr);
    static void logPurchase(double amount, const std::string& currency);

private:
    engine::Sequence finishInit();
    bool initialized_ = false;
    bool initializing_ = false;
    std::vector<std::function<void()>> waiting_;
};

}  // namespace canopy
