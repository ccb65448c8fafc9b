#pragma once
// The card the advert module shows in place of a full-screen advert. It covers the whole
// screen above every scene and takes every touch. An interstitial card closes by itself after
// its seconds or at its close button (0); a rewarded card counts down first and offers its
// close button only then, and closing it then earns the reward. Seconds are real time: the
// game behind is usually paused. The back key closes it when the close button would.
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "game/platform/services/AdmobManager.h"
#include "game/ui/PopUp.h"

namespace engine {
class Text;
}

namespace canopy {

class AdvertCard : public PopUp {
public:
    static constexpr const char* kOwner = "AdvertCard";

    // Builds the card on `host` (a persistent object) and shows it.
    static AdvertCard& open(engine::GameObject& host, AdmobManager::Kind kind, double seconds);

    AdmobManager::Kind kind() const { return kind_; }
    // The close button takes presses now.
    bool canClose() const { return canClose_; }
    // Seconds left before it closes (interstitial) or offers its reward (rewarded).
    double secondsLeft() const { return secondsLeft_; }

    std::string_view popupName() const override { return kOwner; }
    void btnCallback(int number) override;

protected:
    bool routerShowsThis() const override { return true; }
    int backKeyButton() const override { return canClose_ ? 0 : -1; }
    void whileShown() override;
    void onHidden() override;
    void onClosed() override;

private:
    void build();
    AdmobManager::Kind kind_ = AdmobManager::Kind::Interstitial;
    double seconds_ = 0, secondsLeft_ = 0, shownAt_ = 0;
    bool canClose_ = false, completed_ = false;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::GameObject> closeButton_;
};

}  // namespace canopy
