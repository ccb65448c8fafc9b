#pragma once
// The stage HUD's router and counters. This thin version keeps what the stage rules rely on:
// the open pop-up, the counters they show, the "TargetEndPosition" marker the collected
// bananas fly to, and the short banner-to-result / banner-to-continue hand-over. The HUD issue
// replaces the drawing and the pop-ups themselves.
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {
class GameObject;
}

namespace canopy {

class StageUIManager : public engine::Component {
public:
    enum class STAGE_POP { NONE = 0, CLEAR, FAIL, GOON, RESULT, PAUSE, EXIT, RETRY, ITEMFAIL, SHOP, REVIEW, TUTORIAL };
    static std::string_view popName(STAGE_POP p);

    static StageUIManager* getInstance();

    // Binding owners of the HUD's own controls, as scripts name them.
    static constexpr const char* kItemOwner = "item";
    static constexpr const char* kSkipOwner = "skip";
    static constexpr const char* kPauseOwner = "pause";

    void awake() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

    void openPopup(STAGE_POP pop);
    STAGE_POP getNowPopUp() const { return nowPopup; }
    bool isBlind() const { return blindOn_; }

    void changeBananaImageText(int total, int got);
    void changeStageImageText(int stage) { stageShown = stage; }
    void changeScoreImageText(int score) { scoreShown = score; }
    void setStar(int stars) { starsShown = stars; }
    void offItemButtons() { itemButtonsShown = false; }
    void onItemButtons() { itemButtonsShown = true; }
    void onSkipButton() { skipButtonShown = true; }
    void offSkipbutton() { skipButtonShown = false; }
    void changeMonkeyUI(int cur, int max) {
        monkeyCur = cur;
        monkeyMax = max;
    }
    void setNowMonkeySkilUI(int, int) {}
    void allMonkeyUISetting(int size) { monkeyMax = size; }
    // The skip button of the rest check.
    void skipButton();
    // Item buttons, overlays and the wind indicator as the item and mode rules drive them.
    void changeItemSet();
    void disabledItemButtons() { itemButtonsInteractable = false; }
    void undisabledItemButtons() { itemButtonsInteractable = true; }
    void onBlind(float _a);
    void offBlind() { blindOn_ = false; }
    void snowFadeInOut(int _state) { snowState = _state; }
    void windModeSetting() { windShown = true; }

    // What the HUD shows now (read by the window's overlay and by tests).
    int targetsTotal = 0, targetsGot = 0, stageShown = 0, scoreShown = 0, starsShown = 0;
    int monkeyCur = 0, monkeyMax = 0;
    bool itemButtonsShown = false, skipButtonShown = false;
    bool itemButtonsInteractable = true, windShown = false;
    int snowState = 2;  // 0 fading in, 1 opaque and fading out, 2 hidden
    float blindAlpha = 0;
    std::array<int, 3> itemCounts{};

private:
    engine::Sequence bannerThenNext(bool cleared);
    void placeMarker();
    STAGE_POP nowPopup = STAGE_POP::NONE;
    bool blindOn_ = false;
    double tutorialOpenedAt_ = 0;
    engine::Ref<engine::GameObject> marker_;
    static inline StageUIManager* instance_ = nullptr;
};

}  // namespace canopy
