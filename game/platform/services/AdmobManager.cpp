/*
 * Runs the advert cards through a cycle: a kind loads after a delay, is shown once, and loads
 * again when its card closes. The loaded flags and the single card reference gate every showing,
 * so a request that comes too early or during another card is ignored. A rewarded card also stops
 * the game's time and gives it back before the reward is announced. The medium view is separate
 * from this cycle: it is built on first use, and its frame is hidden or shown again as its
 * surroundings change.
 */
#include "game/platform/services/AdmobManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/ui/DrawnBounds.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScalesWithInterface.h"
#include "engine/ui/Text.h"
#include "game/platform/LanguageText.h"
#include "game/platform/services/AdvertCard.h"
#include "game/platform/services/ServiceConfig.h"
#include "game/platform/services/ServiceUi.h"

namespace canopy {

namespace {
// The "network" our cards come from, as a mediation adapter would name itself.
constexpr const char* kLocalNetwork = "LocalAdvertCard";
}  // namespace

// Only the value 1 turns adverts off; with nothing stored they are on.
bool AdmobManager::advertsOff() { return engine::SettingsStore::getInt(kAdvertsOffKey, 0) == 1; }

void AdmobManager::InitAdmob(bool personalised) {
    if (advertsOff()) return;
    AdmobManager* ads = instance();
    // The first call settles the consent answer; a later call with another value changes nothing
    // until the process starts afresh or the object is remade.
    if (ads->initialized_) return;
    ads->initialized_ = true;
    ads->personalised_ = personalised;
    ads->startSequence(ads->load(Kind::Interstitial));
    ads->startSequence(ads->load(Kind::Rewarded));
}

bool AdmobManager::isInitialized() {
    AdmobManager* ads = existing();
    return ads && ads->initialized_;
}

// Sets the flag only after the wait, so show requests made in the meantime are ignored. Only the
// rewarded kind announces that it is ready.
engine::Sequence AdmobManager::load(Kind kind) {
    co_await engine::waitRealtime(ServiceConfig::get().advertLoadSeconds);
    if (kind == Kind::Interstitial) {
        interLoaded_ = true;
    } else {
        rewardLoaded_ = true;
        OnRewardAdLoaded.invoke();
    }
}

std::optional<AdmobManager::AdResponse> AdmobManager::fullView() {
    AdmobManager* ads = existing();
    // No test of initialized_ is needed, since only load(), first started by InitAdmob(), sets
    // interLoaded_.
    if (!ads || !ads->interLoaded_) return std::nullopt;
    return AdResponse{kLocalNetwork};
}

bool AdmobManager::isMediumShown() const { return medium_ && medium_->activeSelf(); }

// Two levels of visibility: the root follows MediumView(), while the frame inside it is switched
// by lateUpdate().
bool AdmobManager::isMediumInSight() const { return isMediumShown() && mediumFrame_ && mediumFrame_->activeSelf(); }

void AdmobManager::keepMediumClearOf(engine::Rect windowRect) {
    if (AdmobManager* ads = existing()) ads->keepClear_.push_back(windowRect);
}

namespace {
// Strict comparisons, so rectangles that merely touch do not overlap: with x 0 and width 10 beside
// x 10, the test 10 < 10 fails.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

void AdmobManager::lateUpdate() {
    std::vector<engine::Rect> clear;
    // Emptied before the early returns, so places reported while the view is hidden do not pile
    // up. Callers must report theirs again every frame.
    clear.swap(keepClear_);
    if (!isMediumShown() || !mediumFrame_) return;
    const auto* window = medium_->getComponent<engine::RectTransform>();
    const auto* frame = mediumFrame_->getComponent<engine::RectTransform>();
    if (!window || !frame) return;
    // What the player's interface size has grown (the menu's counters, the stage's buttons)
    // may have come into its place too.
    if (engine::ScalesWithInterface::factor() > 1)
        for (const engine::ScalesWithInterface* grown :
             engine::SceneManager::findObjectsOfType<engine::ScalesWithInterface>())
            if (auto drawn = engine::drawnScreenRect(grown->transform())) clear.push_back(*drawn);
    const engine::Rect w = window->screenRect(), f = frame->screenRect();
    // The frame must lie wholly inside the window and clear of every collected place. It is
    // measured even while inactive, which is how it comes back once there is room.
    bool fits = f.x >= w.x && f.y >= w.y && f.x + f.w <= w.x + w.w && f.y + f.h <= w.y + w.h;
    for (const engine::Rect& r : clear) fits = fits && !overlap(f, r);
    if (mediumFrame_->activeSelf() != fits) mediumFrame_->setActive(fits);
}

void AdmobManager::MediumView(bool isVisible) {
    AdmobManager* ads = existing();
    if (!ads || !ads->initialized_) return;
    if (!ads->medium_) {
        // Hiding a view that was never built has nothing to do, so the objects are made only at
        // the first showing.
        if (!isVisible) return;
        using namespace ServiceUi;
        auto& root = canvas(ads->gameObject(), "MediumAdvert", 800);
        // Medium rectangles sit left of the centred pop-ups.
        auto& frame = node(root, "Frame", {-455, 0}, {320, 270});
        ads->mediumFrame_ = &frame;
        image(frame, "", {0.33f, 0.19f, 0.08f, 1}).raycastTarget = false;
        // 300 by 250 inside 320 by 270 leaves a border of 10 on each side.
        auto& inner = node(frame, "Inner", {0, 0}, {300, 250});
        image(inner, "", kPaper).raycastTarget = false;
        label(node(inner, "Title", {0, 70}, {280, 50}), LanguageText::get("advert.title"), 26);
        label(node(inner, "Body", {0, -20}, {270, 120}), LanguageText::get("advert.medium"), 20);
        ads->medium_ = &root;
    }
    ads->medium_->setActive(isVisible);
}

void AdmobManager::ShowInterstitial() {
    AdmobManager* ads = existing();
    // card_ covers both kinds, so an interstitial cannot open over a rewarded card or the other
    // way round.
    if (!ads || !ads->initialized_ || !ads->interLoaded_ || ads->card_) return;
    ads->showCard(Kind::Interstitial);
}

void AdmobManager::ShowRewardAd() {
    AdmobManager* ads = existing();
    if (!ads || !ads->initialized_ || !ads->rewardLoaded_ || ads->card_) return;
    ads->showCard(Kind::Rewarded);
}

// Expects the caller to have checked that the kind is loaded and no card is up. Clearing the flag
// uses up the loaded advert; cardClosed() starts the next load.
void AdmobManager::showCard(Kind kind) {
    const ServiceConfig& config = ServiceConfig::get();
    if (kind == Kind::Interstitial) {
        interLoaded_ = false;
        ++interstitials_;
        card_ = &AdvertCard::open(gameObject(), kind, config.interstitialSeconds);
    } else {
        rewardLoaded_ = false;
        ++rewarded_;
        // A rewarded card is watched with the game held still behind it.
        timeScaleBeforeCard_ = engine::Time::timeScale();
        engine::Time::setTimeScale(0);
        card_ = &AdvertCard::open(gameObject(), kind, config.rewardedSeconds);
    }
}

void AdmobManager::cardClosed(Kind kind, bool completed) {
    // Cleared before the reward event, so its listeners already find no card on screen.
    card_ = nullptr;
    if (kind == Kind::Rewarded) {
        // Give the game its time back before the reward continues it.
        if (engine::Time::timeScale() == 0) engine::Time::setTimeScale(timeScaleBeforeCard_);
        if (completed) OnRewardAdUserEarnedReward.invoke();
    }
    // Loads again whether or not the card was watched to the end.
    startSequence(load(kind));
}

}  // namespace canopy
