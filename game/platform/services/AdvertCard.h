#pragma once
// The card the advert module shows in place of a full-screen advert. It covers the whole
// screen above every scene. An interstitial card closes by itself after its seconds or at
// its close button; a rewarded card counts down first and offers its close button only then,
// and closing it then earns the reward. Seconds are real time: the game behind is usually
// paused.
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "game/platform/services/AdmobManager.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

namespace canopy {

class AdvertCard : public engine::Component {
public:
    static constexpr const char* kOwner = "AdvertCard";

    // Builds the card on `host` (a persistent object) and starts it.
    static AdvertCard& open(engine::GameObject& host, AdmobManager::Kind kind, double seconds);

    AdmobManager::Kind kind() const { return kind_; }
    // The close button takes presses now.
    bool canClose() const { return canClose_; }
    void btnCallback(int number);
    // Seconds left before it closes (interstitial) or offers its reward (rewarded).
    double secondsLeft() const { return secondsLeft_; }

private:
    engine::Sequence run();
    void build();
    void close();
    AdmobManager::Kind kind_ = AdmobManager::Kind::Interstitial;
    double seconds_ = 0, secondsLeft_ = 0;
    bool canClose_ = false, completed_ = false, closing_ = false;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::GameObject> closeButton_;
};

}  // namespace canopy
