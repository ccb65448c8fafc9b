#pragma once
// The advert module. Honest about what it is: it shows our own cards where a published game
// would show paid adverts, and no one pays for them.
//   interstitial  a full-screen card that closes by itself after a couple of seconds (or at
//                 its close button);
//   rewarded      a card with a countdown; closing it after the countdown earns the reward;
//   medium view   a framed panel beside the pop-ups; it stands aside (unseen) wherever it
//                 would cover a shown pop-up, an element grown with the player's interface
//                 size or the window's edge.
// After InitAdmob each kind becomes "loaded" after a short delay, and again after each
// showing. A setting turns adverts off: nothing is then ever shown, and the game plays on.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec.h"
#include "engine/ui/UiEvent.h"
#include "game/platform/services/ServiceObject.h"

namespace canopy {

class AdvertCard;

// What a paid advert impression reports.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
    std::string precision;  // "UNKNOWN", "ESTIMATED", "PUBLISHER_PROVIDED", "PRECISE"
};

class AdmobManager : public ServiceObject<AdmobManager> {
public:
    static constexpr const char* kObjectName = "AdmobManager";
    // Settings-store key: 1 turns every advert off.
    static constexpr const char* kAdvertsOffKey = "CANOPY_ADVERTS_OFF";
    enum class Kind { Interstitial, Rewarded };

    static bool advertsOff();

    // Starts the module; `personalised` is the consent answer (kept, nothing here tracks).
    static void InitAdmob(bool personalised);
    static bool isInitialized();

    static void MediumView(bool isVisible);
    static void ShowInterstitial();
    static void ShowRewardAd();

    // The interstitial ready to show, with the name of the network that served it; none
    // when no interstitial is loaded.
    struct AdResponse {
        std::string mediationAdapterClassName;
    };
    static std::optional<AdResponse> fullView();

    engine::UiEvent<> OnRewardAdLoaded;
    engine::UiEvent<> OnRewardAdUserEarnedReward;
    engine::UiEvent<AdValue> OnInterAdPaid;
    engine::UiEvent<AdValue> OnRewardAdPaid;
    engine::UiEvent<AdValue> OnMediumAdPaid;

    bool personalised() const { return personalised_; }
    bool isLoaded(Kind kind) const { return kind == Kind::Interstitial ? interLoaded_ : rewardLoaded_; }
    bool isMediumShown() const;
    // Whether the medium view is shown and in sight (not standing aside).
    bool isMediumInSight() const;
    // A shown pop-up's place at rest, in window pixels, for this frame: the medium view keeps
    // out of it.
    static void keepMediumClearOf(engine::Rect windowRect);
    // The card on screen, or null.
    AdvertCard* card() const { return card_.get(); }
    int interstitialsShown() const { return interstitials_; }
    int rewardedShown() const { return rewarded_; }

    void lateUpdate() override;

    // The card's answer when it goes: `completed` is true when a rewarded card was watched to
    // the end.
    void cardClosed(Kind kind, bool completed);

private:
    engine::Sequence load(Kind kind);
    void showCard(Kind kind);
    bool initialized_ = false;
    bool personalised_ = false;
    bool interLoaded_ = false, rewardLoaded_ = false;
    int interstitials_ = 0, rewarded_ = 0;
    engine::Ref<AdvertCard> card_;
    engine::Ref<engine::GameObject> medium_, mediumFrame_;
    std::vector<engine::Rect> keepClear_;
    float timeScaleBeforeCard_ = 1;
};

}  // namespace canopy
