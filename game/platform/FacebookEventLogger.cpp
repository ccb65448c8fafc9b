/*
 * Forwards each call straight to AppEvents and keeps no state of its own. Only LogPurchase()
 * carries values from the caller; the other methods send fixed event names, some with fixed
 * parameters.
 */
#include "game/platform/FacebookEventLogger.h"

#include "game/platform/services/AppEvents.h"

namespace canopy {

void FacebookEventLogger::LogPurchase(double priceAmount, const char* currency) {
    AppEvents::logPurchase(priceAmount, currency);
}

void FacebookEventLogger::LogCompleteTutorialEvent() {
    AppEvents::logEvent("fb_mobile_tutorial_completion",
                        {{"fb_content", "contentData"}, {"fb_content_id", "contentId"}, {"fb_success", 1}});
}

void FacebookEventLogger::LogAchieveLevelEvent() {
    AppEvents::logEvent("fb_mobile_level_achieved", {{"fb_level", "level"}});
}

void FacebookEventLogger::LogUnlockAchievementEvent() {
    AppEvents::logEvent("fb_mobile_achievement_unlocked", {{"fb_description", "description"}});
}

// These four send the event name alone and rely on the parameters of logEvent() being optional.
void FacebookEventLogger::LogRewardEvent() { AppEvents::logEvent("Reward"); }
void FacebookEventLogger::LogInterstitialEvent() { AppEvents::logEvent("Interstitial"); }
void FacebookEventLogger::LogMiddleEvent() { AppEvents::logEvent("Middle"); }
void FacebookEventLogger::LogBannerEvent() { AppEvents::logEvent("Banner"); }

}  // namespace canopy
