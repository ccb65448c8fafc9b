#pragma once
// The main menu ("MainScene"): the horizontally scrolled map of stage buttons of the current
// game mode, the four mode buttons, the gold and star totals, the rewarded-advert button, the
// daily gift, the decorative flyers, and the router of the main-menu pop-ups (openPopup with
// MAIN_POP, which records the open one and shows the dimming layer `Blind`).
//
// The map holds GameData::maxStage stages in pages of pageStageButtonCount buttons. Only three
// page objects exist; they are recycled while the player scrolls (changeScroll), so at most
// three consecutive pages are built at a time. The four background tiles are recycled the same
// way.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec.h"
#include "engine/render/Sprite.h"
#include "game/manager/Enums.h"

namespace engine {
class Button;
class CanvasScaler;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class SkeletonGraphic;
class Transform;
}  // namespace engine

namespace canopy {

class DimmingLayer;
class EveryDayPopUp;
class GameCenterPopUp;
class MainStageBtn;
class OptionPopUp;
class PopUp;
class RewardPopUp;
class ShopPopUp;

class MainManager : public engine::Component {
public:
    enum class MAIN_POP { NONE = 0, SHOP, GDPR, REWARD, EXIT, DAY, SIDE, GAMECENTER, ITEMFAIL, TUTORIAL };
    static std::string_view popName(MAIN_POP p);

    // How scripts and tests name the menu's own buttons ("MainManager", N).
    static constexpr const char* kOwner = "MainManager";
    // Daily gift in gold.
    static constexpr int kDailyGold = 30;

    static MainManager* getInstance();

    // One decorative flyer of the menu's sky.
    struct FlyObject {
        engine::Ref<engine::RectTransform> _rectTr;
        engine::Ref<engine::SkeletonGraphic> _skeleton;  // found at start
        float _speed = 0;                                // not used
        engine::Vec3 _dir;                               // unit direction of flight
        float _size = 0;                                 // not used
    };
    // Canvas units a flyer covers per second at animation time scale 1.
    static constexpr float kFlySpeed = 90;

    // The date the daily gift compares with, "yyyy-MM-dd": the local date, or the one set
    // for tests (--today).
    static std::string today();
    static inline std::optional<std::string> todayOverride;
    // Set by the options panel when it rebuilds the menu in another language: the next menu
    // opens with the panel shown again.
    static inline bool reopenOptions = false;

    engine::Ref<engine::CanvasScaler> subCanvas;
    engine::Ref<engine::RectTransform> content;
    std::array<engine::Ref<engine::RectTransform>, 4> backgrounds1{};
    float backgroundPositionY = -170;
    std::vector<engine::Ref<MainStageBtn>> stageButtons;
    std::array<engine::Ref<engine::RectTransform>, 3> scrollPages{};
    int pageStageButtonCount = 9;
    engine::Ref<ShopPopUp> shopPopUp;
    engine::Ref<PopUp> itemFailPopUp;
    engine::Ref<GameCenterPopUp> gameCenterPopUp;
    engine::Ref<PopUp> exitPopUp;
    engine::Ref<EveryDayPopUp> everyDayPopUp;
    engine::Ref<RewardPopUp> rewardPopUp;
    engine::Ref<PopUp> tutorialPopUp;
    std::array<engine::Ref<OptionPopUp>, 2> optionPopUps{};
    engine::Ref<OptionPopUp> optionPopUp;
    engine::Ref<DimmingLayer> Blind;
    engine::Ref<engine::Button> admobButton;
    engine::Ref<engine::Button> gameCenterButton;
    engine::Ref<engine::GameObject> maptoolButton;
    // Over the locked mode buttons: how they open (shown while they are locked).
    engine::Ref<engine::GameObject> modeLockedNotice;
    engine::Ref<engine::Button> normalModeButton, hardModeButton, windModeButton, strongModeButton;
    std::vector<engine::Ref<engine::Image>> goldTotemTextImages;  // 9 slots
    std::vector<engine::Ref<engine::Image>> allStarTextImages;    // 4 slots
    engine::Sprite normalOnSprite, hardOnSprite, windOnSprite, strOnSprite;
    engine::Sprite hardUnlockSprite, windUnlockSprite, strUnlockSprite;
    engine::Sprite hardBgSprite, windBgSprite, strongBgSprite;
    engine::Sprite hardRoadSprite, windRoadSprite, strongRoadSprite;
    std::array<std::string, 3> flySkinNames{};
    std::vector<FlyObject> flyObjects;
    engine::Ref<engine::Image> frontBgImage;
    engine::Sprite hardFrontSprite;
    engine::Sprite strongFlySprite;
    engine::Ref<engine::GameObject> windFlyObject;
    engine::Ref<engine::RectTransform> arrowTransform;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Sprite gameCenter_AOS;  // the games-services button's picture
    // Grouping of the gold counter's digits.
    float goldPitch = 30, goldGap = 12;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void changeScroll(engine::Vec2 _pos);
    void openPopup(MAIN_POP _pop);
    MAIN_POP getNowPopUp() const { return nowPopup; }
    void btnCallback(int _index);
    void changeGoldText();
    void changeAllStarTextImageText(int _number);
    void changeGoldTotemImageText(int _number);
    void onBlind(float _a);
    void offBlind();
    void sortingBlind(int _index);
    void onRewardButton();

    // The pop-up a MAIN_POP value shows, or null (NONE, GDPR and values this scene lacks).
    PopUp* popupFor(MAIN_POP pop) const;

    // Scripts and tests: brings the page of `stage` into view (page by page, as scrolling
    // would, so the page objects are recycled on the way) and returns its button when it is
    // built, or null for a stage the map does not hold.
    MainStageBtn* scrollToStage(int stage);
    // The built, shown button of `stage`, or null.
    MainStageBtn* stageButton(int stage) const;
    int getPageIndex() const { return pageIndex; }
    int getMaxPage() const { return maxPage; }
    float contentWidth() const;
    // The stage the view was centred on at start-up.
    int focusStage() const { return focusStage_; }

private:
    void buildMap(int focus);
    void fillPage(int pageObject, int page);
    void hidePage(int pageObject);
    void scrollToFocus(int focus);
    void setContentWidth(float width);
    void applyResolution();
    void modeDressing();
    void showNewModeBadge(engine::Button* button, GameMode mode);
    void dressTiles(const engine::Sprite& tile, const engine::Sprite& road);
    void recycleBackgrounds();
    void recyclePages(int oldPage);
    void pageStep(int oldPage);
    void startFlyers();
    void restartFlyer(FlyObject& fly, bool atEdge);
    void moveFlyers();
    void flyerGliders(bool random, const engine::Sprite* picture);
    engine::Sequence pressAnimation(engine::Ref<engine::RectTransform> target);
    engine::Vec2 referenceResolution() const;

    std::vector<float> centerPosXList;
    int pageIndex = 0;
    int maxPage = 0;
    bool isButtonAnimPlaying = false;
    float oldContentPosX = 0;
    MAIN_POP nowPopup = MAIN_POP::NONE;
    engine::Vec2 v2resolution;
    float defaultResolutionX = 0;
    float contentWidth_ = 0;
    int focusStage_ = 0;
    static inline MainManager* instance_ = nullptr;
};

}  // namespace canopy
