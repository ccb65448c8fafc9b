#pragma once
// The games-service wrapper: sign-in, achievements and leaderboards. Lives on its own
// persistent object; reports do nothing while the player is not signed in.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace canopy {

class SocialManager : public engine::Component {
public:
    // The single instance; made on its own persistent object "SocialManager" when none exists.
    static SocialManager* Instance();
    static SocialManager* existing();

    void awake() override;
    void onDestroy() override;

    // Activates the games service.
    void Initialize();
    // A silent (isSilently) or interactive sign-in; onSignInSuccess, when given, hears whether
    // it succeeded.
    void SignIn(bool isSilently, std::function<void(bool)> onSignInSuccess);
    bool IsSignin() const;

    // The games service's screens; while signed out a line on screen says to sign in first.
    void ShowLeaderboards();
    void ShowAchievements();
    void SubmitLeaderBoard(std::int64_t score, const std::string& leaderboardId);
    void UnlockAchievement(const std::string& achievementID, std::function<void()> onSuccess);
    void SetStepAchievement(const std::string& achievementId, int steps, std::function<void()> onSuccess);

private:
    static inline SocialManager* _instance = nullptr;
};

}  // namespace canopy
