#pragma once
// The stage scene's heads-up display and its pop-up router. It draws the stage number, the
// banana counter, the score, the star row, the item buttons with their stock or price, the
// skill picture of the loaded monkey, the wind indicator, the snow-storm overlay, the skip
// button and the advert button for the longer aiming guide, all numbers in digit pictures.
// Every stage pop-up is opened through openPopup(), which records the open one and shows the
// dimming layer `Blind`.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/render/Sprite.h"
#include "game/manager/Enums.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace canopy {

class ClearPopUp;
class DimmingLayer;
class ExitPopUp;
class GoonPopUp;
class ItemFailPopUp;
class PausePopUp;
class PopUp;
class ResultPopUP;
class RetryPopUp;
class ReviewPopUp;
class ShootingTree;
class ShopPopUp;
class TutorialPopUp;

class StageUIManager : public engine::Component {
public:
    enum class STAGE_POP { NONE = 0, CLEAR, FAIL, GOON, RESULT, PAUSE, EXIT, RETRY, ITEMFAIL, SHOP, REVIEW, TUTORIAL };
    static std::string_view popName(STAGE_POP p);

    static StageUIManager* getInstance();

    // Binding owners of the HUD's own controls, as scripts name them; the advert button is
    // bound to this manager's btnCallback(0) under kOwner.
    static constexpr const char* kOwner = "StageUIManager";
    static constexpr const char* kItemOwner = "item";
    static constexpr const char* kSkipOwner = "skip";
    static constexpr const char* kPauseOwner = "pause";
    static constexpr const char* kSaveOwner = "SaveButton";

    using Slots = std::vector<engine::Ref<engine::Image>>;

    engine::Ref<engine::Canvas> canvas;
    Slots scoreTextImages;
    Slots targetTextImages;  // 0-1 collected, 2-3 total
    Slots stageTextImages;
    Slots earthQuakeTextImages, snowStormTextImages, targetAcquisitionTextImages;  // 0-2 digits, 3 coin
    engine::Ref<engine::Image> SnowImage;
    // Saves the stage from the map tool's test play; hidden in normal play.
    engine::Ref<engine::GameObject> SaveButton;
    std::array<engine::Ref<engine::Image>, 3> stars{};
    std::array<engine::Ref<engine::GameObject>, 3> fullstars{};
    std::array<engine::Ref<engine::Button>, 3> buttons{};  // ITEM order
    engine::Ref<engine::Button> admobButton;
    engine::Ref<engine::Button> skipButton;
    engine::Ref<ClearPopUp> clearPopup;
    engine::Ref<ResultPopUP> resultPopup;
    engine::Ref<GoonPopUp> goonPopUp;
    engine::Ref<PausePopUp> pausePopUp;
    engine::Ref<ExitPopUp> exitPopUp;
    engine::Ref<RetryPopUp> retryPopUp;
    engine::Ref<ItemFailPopUp> itemFailPopUp;
    engine::Ref<ShopPopUp> shopPopUp;
    engine::Ref<ReviewPopUp> reviewPopUp;
    engine::Ref<TutorialPopUp> tutorialPopUp;
    engine::Ref<DimmingLayer> Blind;
    bool isItemBtnOnOffChacking = false;
    engine::Ref<engine::Image> nowMonkeySkilImage;
    std::array<engine::Sprite, 8> nowMonkeySkilSprite{};  // by MonkeyType
    engine::Ref<ShootingTree> shootingTree;
    bool isFadeOut = false, isFadeIn = false;

    // A line for the player about their profile, when it could not be read.
    engine::Ref<engine::Text> noticeText;
    // What an item does, under the item buttons the first time the player uses it.
    engine::Ref<engine::GameObject> itemNote;
    engine::Ref<engine::Image> itemNoteIcon;
    engine::Ref<engine::Text> itemNoteText;
    std::array<engine::Sprite, 3> itemNoteIcons{};   // ITEM order
    static constexpr double kItemNoteSeconds = 5.0;  // game time
    // Where collected bananas fly to on screen (the banana counter's picture).
    engine::Ref<engine::RectTransform> targetEndAnchor;
    // The grouping of the score row (digits pitch apart, a gap between groups).
    float scorePitch = 26, scoreGap = 10;

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void pressKeys();
    void onDestroy() override;

    // Display.
    void changeStageImageText(int _stageNumber);
    void changeBananaImageText(int _max, int _now);
    void changeScoreImageText(int _score);
    void scoreChange(int _score) { changeScoreImageText(_score); }
    void setStar(int _star);
    void changeItemSet();
    void changeItemImageText(ITEM _item, int _number, bool _isPlusAndCoin);
    void changeGoldText();
    void setNowMonkeySkilUI(int _cur, int _max);
    void allMonkeyUISetting(int) {}
    void changeMonkeyUI(int, int) {}
    void windModeSetting();
    void snowFadeInOut(int _state);
    // Shows the item's line for kItemNoteSeconds; a later one replaces it.
    void introduceItem(int item);

    // Buttons and layers.
    void onItemButtons();
    void offItemButtons();
    void disabledItemButtons();
    void undisabledItemButtons();
    // The zoom check, a sequence the pinch zoom starts: the item buttons are offered only
    // while the camera is zoomed out beyond three quarters of its zoom limit.
    engine::Sequence waitItemButtonsOnOff();
    bool getItemBtnChacking() const { return isItemBtnOnOffChacking; }
    void onSkipButton();
    void offSkipbutton();
    void clickSkipButton();
    void btnCallback(int _number);
    void undisabledAdmobButton(bool _disabled);
    void onBlind(float _a);
    void offBlind();
    void sortingBlind(int _index);
    bool isBlind() const;

    void openPopup(STAGE_POP _pop);
    STAGE_POP getNowPopUp() const { return nowPopup; }
    int getStar() const { return star; }
    // Whether a shop exists to open (its buttons do nothing until then).
    bool hasShop() const;

    // The item counter slots of an item, in ITEM order.
    const Slots& itemSlots(ITEM item) const;

private:
    void placeTargetEndPosition();
    STAGE_POP nowPopup = STAGE_POP::NONE;
    int star = 0;
    int itemNoteShown_ = 0;  // counts the lines shown, so only the last one's time hides it
    engine::Ref<engine::GameObject> targetEndPosition_;
    static inline StageUIManager* instance_ = nullptr;
};

}  // namespace canopy
