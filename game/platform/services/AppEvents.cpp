/*
 * Gates app events behind an initialisation that finishes a frame after it is asked for. init()
 * creates the service and queues callbacks, finishInit() flips the state and runs them, and the
 * logging calls pass to AnalyticsLog only from then on.
 */
#include "game/platform/services/AppEvents.h"

#include "game/platform/services/AnalyticsLog.h"

namespace canopy {

bool AppEvents::isInitialized() {
    AppEvents* e = existing();
    return e && e->initialized_;
}

void AppEvents::init(std::function<void()> onDone) {
    AppEvents* e = instance();
    if (e->initialized_) {
        if (onDone) onDone();
        return;
    }
    if (onDone) e->waiting_.push_back(std::move(onDone));
    // The callback is already queued, so a second call during initialisation joins the running
    // sequence.
    if (e->initializing_) return;
    e->initializing_ = true;
    e->startSequence(e->finishInit());
}

engine::Sequence AppEvents::finishInit() {
    co_await engine::nextFrame();
    // The flag is set before the callbacks run, so they can log events, and an init() call made
    // inside one answers at once instead of joining the list being walked.
    initialized_ = true;
    initializing_ = false;
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& f : waiting) f();
}

void AppEvents::activateApp() {
    if (isInitialized()) AnalyticsLog::append("app", "fb_mobile_activate_app", nullptr);
}

void AppEvents::logEvent(const std::string& name, const nlohmann::ordered_json& parameters) {
    if (isInitialized()) AnalyticsLog::append("app", name, parameters);
}

void AppEvents::logPurchase(double amount, const std::string& currency) {
    if (isInitialized())
        AnalyticsLog::append("app", "fb_mobile_purchase", {{"valueToSum", amount}, {"fb_currency", currency}});
}

}  // namespace canopy
