#pragma once
// Ready-made events of the social network's app-event log. Each is dropped while that log is
// not initialised.
namespace canopy {

class FacebookEventLogger {
public:
    static void LogPurchase(double priceAmount, const char* currency);
    static void LogCompleteTutorialEvent();
    static void LogAchieveLevelEvent();
    static void LogUnlockAchievementEvent();
    static void LogRewardEvent();
    static void LogInterstitialEvent();
    static void LogMiddleEvent();
    static void LogBannerEvent();
};

}  // namespace canopy
