/*
 * Puts one persistent component in front of GamesService. Instance() creates it on demand, awake()
 * and onDestroy() keep the shared pointer to it, and Initialize() or SignIn() brings the service
 * up. The reports and screens then only use a service that already exists and is signed in.
 */
#include "game/platform/SocialManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/platform/LanguageText.h"
#include "game/platform/services/GamesService.h"
#include "game/platform/services/GamesServiceScreen.h"
#include "game/platform/services/ServiceNotice.h"

namespace canopy {

namespace {
// Success alone reaches the caller; a failed report is not retried (the next stage result
// reports the current values again).
GamesService::Done onlyOnSuccess(std::function<void()> onSuccess) {
    // Without a callback the service gets nullptr instead of a wrapper around an empty function,
    // which would throw when called.
    if (!onSuccess) return nullptr;
    return [onSuccess = std::move(onSuccess)](bool ok) {
        if (ok) onSuccess();
    };
}
}  // namespace

SocialManager* SocialManager::existing() {
    // The kept pointer is used only while its component is alive and not about to be destroyed;
    // otherwise the scenes are searched and the result, possibly null, is kept.
    if (_instance && _instance->alive() && !_instance->destroyRequested()) return _instance;
    _instance = engine::SceneManager::findObjectOfType<SocialManager>(true);
    return _instance;
}

SocialManager* SocialManager::Instance() {
    if (SocialManager* s = existing()) return s;
    auto& obj = engine::SceneManager::persistent().createObject("SocialManager");
    obj.addComponent<SocialManager>();
    // awake() of the new component is what sets _instance, so this relies on it having run by the
    // time addComponent() returns.
    return _instance;
}

void SocialManager::awake() {
    // A second live instance destroys its own object and leaves the pointer to the first one
    // alone.
    if (_instance && _instance != this && _instance->alive() && !_instance->destroyRequested()) {
        engine::SceneManager::destroy(gameObject());
        return;
    }
    _instance = this;
    engine::SceneManager::markPersistent(gameObject());
}

void SocialManager::onDestroy() {
    // The comparison matters for such a duplicate: its destruction must not clear the pointer to
    // the instance in use.
    if (_instance == this) _instance = nullptr;
}

// The result is dropped; the call is made so that the service exists for the later existing()
// calls.
void SocialManager::Initialize() { GamesService::instance(); }

void SocialManager::SignIn(bool isSilently, std::function<void(bool)> onSignInSuccess) {
    GamesService::instance()->authenticate(isSilently, std::move(onSignInSuccess));
}

bool SocialManager::IsSignin() const {
    GamesService* g = GamesService::existing();
    return g && g->isAuthenticated();
}

namespace {
void showScreen(GamesServiceScreen::View view) {
    GamesService* games = GamesService::existing();
    // A service that was not started and a player who is signed out get the same notice.
    if (!games || !games->isAuthenticated()) {
        ServiceNotice::show(LanguageText::get("games.not_signed_in"));
        return;
    }
    GamesServiceScreen::open(games->gameObject(), view);
}
}  // namespace

void SocialManager::ShowLeaderboards() { showScreen(GamesServiceScreen::View::Leaderboards); }
void SocialManager::ShowAchievements() { showScreen(GamesServiceScreen::View::Achievements); }

void SocialManager::SubmitLeaderBoard(std::int64_t score, const std::string& leaderboardId) {
    // IsSignin() is true only when the service exists, so the pointer from existing() can be used
    // without a second check. The two methods below depend on the same guard; while signed out
    // their onSuccess is not called.
    if (IsSignin()) GamesService::existing()->reportScore(leaderboardId, score, nullptr);
}

void SocialManager::UnlockAchievement(const std::string& achievementID, std::function<void()> onSuccess) {
    if (IsSignin()) GamesService::existing()->reportProgress(achievementID, 100, onlyOnSuccess(std::move(onSuccess)));
}

void SocialManager::SetStepAchievement(const std::string& achievementId, int steps, std::function<void()> onSuccess) {
    if (IsSignin())
        GamesService::existing()->setStepsAtLeast(achievementId, steps, onlyOnSuccess(std::move(onSuccess)));
}

}  // namespace canopy
