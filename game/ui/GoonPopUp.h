#pragma once
// The continue offer after a failed turn: two more monkeys for the gold price of this stage's
// next continue, or, before the first continue, for a rewarded advert; or give up and see the
// result (also the back key).
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/PopUp.h"

namespace engine {
class Button;
class Image;
class RectTransform;
}  // namespace engine

namespace canopy {

class GoonPopUp : public PopUp {
public:
    engine::Ref<engine::Button> admobButton;      // advert for 30 gold
    engine::Ref<engine::Button> admobGoonButton;  // free continue by advert
    engine::Ref<engine::Button> nowButton;        // the advert button shown
    engine::Ref<engine::Button> shopButton;
    engine::Ref<engine::RectTransform> failBG;  // its child 0 shows once it has slid in far enough
    std::vector<engine::Ref<engine::Image>> goldTotemTextImages;
    std::vector<engine::Ref<engine::Image>> goonTotemTextImages;  // the price, 4 slots
    // The grouping of the gold counter.
    float goldPitch = 24, goldGap = 9;

    std::string_view popupName() const override { return "GoonPopUp"; }
    void btnCallback(int number) override;
    // The message bus: a rewarded advert is ready.
    void onRewardButton();
    void changeGoldTotemImageText(int gold);
    void changeGoonTotemImageText(int price);
    // The price of the next continue of this stage.
    int price() const;

protected:
    void onShown() override;
    bool routerShowsThis() const override;
    int backKeyButton() const override { return 3; }

private:
    engine::Sequence slideIn();
};

}  // namespace canopy
