#pragma once
// The end of every stage: the clear or fail background slides in, the earned stars land one
// after another, the bonus bar turns the collected coconuts into progress towards gold, and
// the buttons lead on: 0 shop, 1 main menu, 2 retry, 3 next stage, 4 rewarded advert, 5 share,
// 6 watch the best clear of the stage (shown when one is kept). Sharing after a clear shares
// the clear's replay with the game's page. The result of a watched replay writes nothing,
// leads to no next stage and offers to watch it again. The back key goes to the main menu.
#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/PopUp.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SkeletonGraphic;
}  // namespace engine

namespace canopy {

class ResultPopUP : public PopUp {
public:
    int star = 0;
    std::array<engine::Ref<engine::SkeletonGraphic>, 3> stars{};  // each plays "result_star"
    engine::Ref<engine::GameObject> starsEffect;                  // children 0-2: a sparkle per star
    std::vector<engine::Ref<engine::Image>> goldTotemTextImages;
    std::vector<engine::Ref<engine::Image>> scoreTextImages;
    engine::Ref<engine::Image> coconutTextImage;
    engine::Ref<engine::RectTransform> failBG, clearBG;
    engine::Ref<engine::GameObject> failBtnSet, clearBtnSet;  // clearBtnSet children 0 and 1: next stage
    engine::Ref<engine::Image> bonusBar;
    engine::Ref<engine::RectTransform> bonusMonkey;
    engine::Ref<engine::SkeletonGraphic> bonusMonkeyAnimation;  // "wing_01" moving, "idle_01" resting
    engine::Ref<engine::RectTransform> totem;
    int nowCoconutCount = 0;
    engine::Ref<engine::RectTransform> totemEffect;
    engine::Ref<engine::Button> admobButton;
    engine::Ref<engine::Button> shopButton;  // usable only once a shop exists
    engine::Ref<engine::RectTransform> endRetryBtn;
    // Watch the best clear (one in each button set).
    std::vector<engine::Ref<engine::GameObject>> watchButtons;
    // What both backgrounds show (stars, score, bar, gold, buttons); it rides on the one shown.
    engine::Ref<engine::RectTransform> content;
    float goldPitch = 24, goldGap = 9, scorePitch = 30, scoreGap = 11;

    std::string_view popupName() const override { return "ResultPopUP"; }
    void btnCallback(int number) override;
    void onRewardButton();
    void changeGoldTotemImageText(int gold);
    void changeCoconutImageText(int number);
    // Every active button except the advert button becomes non-interactive / interactive.
    void offButtons();
    void onButtons();

protected:
    void onShown() override;
    bool routerShowsThis() const override;
    int backKeyButton() const override { return 1; }

private:
    engine::Sequence starSequence();
    engine::Sequence bonusBarSequence();
    engine::Sequence completeTier(bool resetEffect);
    void setMarker(float x);
    void markerFollowsBar();
    void markerAnimation(const char* name);
    float barWidth() const;
    void setButtons(bool interactable);
};

}  // namespace canopy
