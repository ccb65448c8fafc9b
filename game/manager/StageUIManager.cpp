/*
 * Keeps a stage's on-screen display in step with the play and routes its pop-ups. Callers push
 * values in; numbers become digit images through ImageNumberData, which lays them out in lists of
 * image slots, so a changed score, stock or gold total shows once the matching method is called
 * again. Each frame, update reads the pause and skip keys and moves the snow veil's alpha, and
 * lateUpdate re-places the point the bananas fly to. openPopup records the open pop-up in
 * nowPopup, and that field decides what the keys may do and whether a pause may open. Scene parts
 * are optional: where one is missing, the step that needs it is skipped.
 */
#include "game/manager/StageUIManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraPinchToZoom.h"
#include "game/manager/Adapter.h"
#include "game/manager/EditInformation.h"
#include "game/manager/ImageNumberData.h"
#include "game/manager/SoundManager.h"
#include "game/manager/StageManager.h"
#include "game/monkeys/Monkey.h"
#include "game/objects/ShootingTree.h"
#include "game/platform/ItemIntroduction.h"
#include "game/platform/PlayerOptions.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/ClearPopUp.h"
#include "game/ui/DimmingLayer.h"
#include "game/ui/ExitPopUp.h"
#include "game/ui/GoonPopUp.h"
#include "game/ui/ItemFailPopUp.h"
#include "game/ui/PausePopUp.h"
#include "game/ui/PopupLog.h"
#include "game/ui/ResultPopUP.h"
#include "game/ui/RetryPopUp.h"
#include "game/ui/ReviewPopUp.h"
#include "game/ui/TutorialPopUp.h"
#include "game/ui/main/ShopPopUp.h"

namespace canopy {

using engine::GameObject;
using engine::Image;
using engine::SceneManager;

namespace {

// Indexed by the ITEM value. StageManager::kItemPrice holds the same three numbers separately, so
// change both together or the shown price and that table drift apart.
constexpr std::array<int, 3> kItemPrices{150, 200, 300};  // earthquake, snow storm, target acquisition

// Accepts null, so callers can pass optional scene objects unchecked, and skips setActive when the
// object is already in the wanted state.
void setShown(GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

bool shown(const GameObject* o) { return o && o->activeSelf(); }

}  // namespace

// The enum's numeric value is the index, so the names must stay in enum order. A new pop-up needs
// its name here and the bound 12 raised, or it is logged as UNKNOWN.
std::string_view StageUIManager::popName(STAGE_POP p) {
    static constexpr std::string_view names[] = {"NONE", "CLEAR", "FAIL",     "GOON", "RESULT", "PAUSE",
                                                 "EXIT", "RETRY", "ITEMFAIL", "SHOP", "REVIEW", "TUTORIAL"};
    int i = static_cast<int>(p);
    return i >= 0 && i < 12 ? names[i] : "UNKNOWN";
}

// Falls back to a scene search when the cached pointer is null or its object is no longer alive,
// so a call made before awake can still find the manager. The result may be null.
StageUIManager* StageUIManager::getInstance() {
    if (instance_ && instance_->alive()) return instance_;
    instance_ = SceneManager::findObjectOfType<StageUIManager>();
    return instance_;
}

void StageUIManager::awake() {
    instance_ = this;
    if (engine::Transform* m = transform().find("TargetEndPosition")) targetEndPosition_ = &m->gameObject();
}

void StageUIManager::onDestroy() {
    // Clears the pointer only if it still names this object; otherwise an old manager destroyed
    // late would wipe out the registration its successor made in awake.
    if (instance_ == this) instance_ = nullptr;
}

void StageUIManager::start() {
    // Saving belongs to the map tool's test play, never to a player's stage.
    setShown(SaveButton.get(), EditInformation::getInstance() != nullptr);
    if (PlayerInfo* profile = PlayerInfo::existing(); profile && noticeText) noticeText->text = profile->loadProblem();
    changeItemSet();
    changeGoldText();
    // The reward button starts pressable only if an adapter already exists and reports a loaded
    // reward; undisabledAdmobButton changes it afterwards.
    if (admobButton) {
        Adapter* bus = Adapter::existing();
        admobButton->setInteractable(bus && bus->isRewardLoaded);
    }
}

// --- Display ---

void StageUIManager::changeStageImageText(int _stageNumber) {
    ImageNumberData* numbers = ImageNumberData::getInstance();
    if (!numbers || stageTextImages.empty() || !stageTextImages[0]) return;
    using P = ImageNumberData::Placement;
    // Each pair is a slot and its horizontal offset, chosen so the digits sit evenly around 0, 34
    // apart: "12" goes to -17 and 17, "123" to -34, 0 and 34. There are rows for one to three
    // digits only.
    static constexpr P one[] = {{0, 0}};
    static constexpr P two[] = {{0, -17}, {1, 17}};
    static constexpr P three[] = {{0, -34}, {1, 0}, {2, 34}};
    std::string text = std::to_string(_stageNumber);
    std::span<const P> at;
    if (text.size() == 1) at = one;
    if (text.size() == 2) at = two;
    if (text.size() == 3) at = three;
    ImageNumberData::centredByOffset(stageTextImages, text, numbers->stageNumbers, at);
}

void StageUIManager::changeBananaImageText(int _max, int _now) {
    ImageNumberData* numbers = ImageNumberData::getInstance();
    if (!numbers || targetTextImages.size() < 4) return;
    const auto& set = numbers->stageBananaMissionNumbers;
    using Pair = ImageNumberData::Pair;
    // Slots 0 and 1 hold the collected count, 2 and 3 the goal. The first pair is right-aligned
    // and the second left-aligned, so one-digit numbers stay next to each other instead of
    // drifting apart.
    ImageNumberData::twoSlotField(targetTextImages[0], targetTextImages[1], _now, set, Pair::RightAligned);
    ImageNumberData::twoSlotField(targetTextImages[2], targetTextImages[3], _max, set, Pair::LeftAligned);
}

void StageUIManager::changeScoreImageText(int _score) {
    ImageNumberData* numbers = ImageNumberData::getInstance();
    if (!numbers) return;
    ImageNumberData::rightAlignedGrowing(scoreTextImages, _score, numbers->stageScoreNumbers,
                                         ImageNumberData::Grouping{scorePitch, scoreGap});
}

void StageUIManager::setStar(int _star) {
    // An unchanged count returns early, so repeated calls with the same score do not replay the
    // star sound.
    if (_star > 3 || _star == star) return;
    if (auto* sound = SoundManager::getInstance()) sound->usingEffectSound(EffectSound::GetStar);
    star = _star;
    for (std::size_t i = 0; i < 3; ++i) {
        if (fullstars[i])
            setShown(fullstars[i].get(), false);
        else if (stars[i])
            stars[i]->color = {1, 1, 1, 1};
    }
    // All three full stars were switched off above, so going from 1 to 2 ends with stars 0 and 1
    // on and star 2 off, and a lower count works the same way.
    for (int i = 0; i < _star; ++i)
        if (fullstars[static_cast<std::size_t>(i)]) setShown(fullstars[static_cast<std::size_t>(i)].get(), true);
}

const StageUIManager::Slots& StageUIManager::itemSlots(ITEM item) const {
    switch (item) {
        case ITEM::SnowStorm:
            return snowStormTextImages;
        case ITEM::TargetAcquisition:
            return targetAcquisitionTextImages;
        default:
            return earthQuakeTextImages;
    }
}

// An empty stock shows the price with a coin, a stock of 100 or more shows "99+", and anything
// else shows the plain count. With 0 snow storms the button reads 200 and a coin; with 120 it
// reads 99+; with 7 just 7.
void StageUIManager::changeItemSet() {
    PlayerInfo* profile = PlayerInfo::getInstance();
    if (!profile) return;
    for (int i = 0; i < 3; ++i) {
        auto item = static_cast<ITEM>(i);
        int stock = profile->getItem(item);
        if (stock == 0)
            changeItemImageText(item, kItemPrices[static_cast<std::size_t>(i)], true);
        else if (stock >= 100)
            changeItemImageText(item, 99, true);
        else
            changeItemImageText(item, stock, false);
    }
}

// The flag means two things, told apart by length: with three digits it marks a price and shows
// the coin, with two it appends a plus sign. A single digit ignores it.
void StageUIManager::changeItemImageText(ITEM _item, int _number, bool _isPlusAndCoin) {
    int i = static_cast<int>(_item);
    ImageNumberData* numbers = ImageNumberData::getInstance();
    if (i < 0 || i > 2 || !numbers) return;
    const Slots& slots = itemSlots(_item);
    if (slots.size() < 4 || !slots[0]) return;
    using P = ImageNumberData::Placement;
    // The price row is the plain three-digit row moved 7 to the right.
    static constexpr P price[] = {{0, -10}, {1, 7}, {2, 24}};
    static constexpr P plus[] = {{0, -17}, {1, 0}, {2, 17}};
    static constexpr P three[] = {{0, -17}, {1, 0}, {2, 17}};
    static constexpr P two[] = {{0, -8.5f}, {1, 8.5f}};
    // A lone digit uses the middle slot, slot 1, not slot 0.
    static constexpr P one[] = {{1, 0}};
    std::string text = std::to_string(_number);
    std::span<const P> at;
    // This test has to come before the plus sign is added: "99+" is also three characters long and
    // would otherwise take the price row.
    if (text.size() == 3) at = _isPlusAndCoin ? std::span<const P>(price) : std::span<const P>(three);
    if (text.size() == 2) {
        if (_isPlusAndCoin) text += '+';
        at = _isPlusAndCoin ? std::span<const P>(plus) : std::span<const P>(two);
    }
    if (text.size() == 1) at = one;
    // The coin slot is not part of the number: keep it out of the layout, then show it for a price.
    ImageNumberData::centredByOffset(std::span(slots).first(3), text, numbers->stageSkillNumbers, at);
    // Length alone cannot tell "200" from "99+", so the last character is checked too; only the
    // former gets the coin.
    setShown(slots[3] ? &slots[3]->gameObject() : nullptr, _isPlusAndCoin && text.size() == 3 && text.back() != '+');
    // Every slot sits on the row of slot 0.
    auto* first = slots[0]->getComponent<engine::RectTransform>();
    for (const auto& s : slots)
        if (auto* r = s ? s->getComponent<engine::RectTransform>() : nullptr; r && first)
            r->anchoredPosition.y = first->anchoredPosition.y;
}

void StageUIManager::changeGoldText() {
    PlayerInfo* profile = PlayerInfo::getInstance();
    if (!profile) return;
    int gold = profile->getGold();
    if (goonPopUp) goonPopUp->changeGoldTotemImageText(gold);
    if (resultPopup) resultPopup->changeGoldTotemImageText(gold);
    if (shopPopUp) shopPopUp->changeGoldTotemImageText(gold);
}

bool StageUIManager::hasShop() const { return static_cast<bool>(shopPopUp); }

void StageUIManager::setNowMonkeySkilUI(int _cur, int _max) {
    if (!nowMonkeySkilImage) return;
    GameObject& image = nowMonkeySkilImage->gameObject();
    if (_cur >= _max) {
        setShown(&image, false);
        return;
    }
    // Only the first monkey brings a hidden picture back; later indexes just swap the sprite.
    if (_cur == 0 && !image.activeSelf()) setShown(&image, true);
    if (!shootingTree) shootingTree = SceneManager::findObjectOfType<ShootingTree>();
    if (!shootingTree) return;
    if (Monkey* m = shootingTree->getMonkey(_cur)) {
        // The unsigned cast turns a negative type into a huge number, so the single comparison
        // below rejects both ends of the range and the previous sprite stays.
        auto type = static_cast<std::size_t>(m->getType());
        if (type < nowMonkeySkilSprite.size()) nowMonkeySkilImage->sprite = nowMonkeySkilSprite[type];
    }
}

void StageUIManager::windModeSetting() {
    engine::Transform* main = canvas ? canvas->transform().find("Main") : nullptr;
    engine::Transform* wind = main ? main->find("WindUI") : nullptr;
    if (!wind) return;
    setShown(&wind->gameObject(), true);
    // Wind direction and strength are read once, here, so the stage's wind must be set before this
    // runs.
    StageManager* stage = StageManager::getInstance();
    engine::Vec2 v = stage ? stage->v2Wind : engine::Vec2{};
    float power = stage ? stage->windPower : 0;
    if (engine::Transform* arrow = wind->find("Image")) {
        float angle = 0;
        // A near-zero wind has no direction to normalise and leaves the arrow at 0. Acos yields
        // only 0 to 180 degrees, so the sign comes from y: (0, -1) gives 90, then -90. The clamp
        // keeps rounding just past 1 from producing NaN.
        if (v.length() >= 1e-5f) {
            engine::Vec2 n = v.normalized();
            angle = std::acos(std::clamp(n.x, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
            if (n.y < 0) angle = -angle;
        }
        arrow->setLocalRotation(angle);
    }
    engine::Transform* digits = wind->find("Numbers");
    ImageNumberData* numbers = ImageNumberData::getInstance();
    if (!digits || !numbers) return;
    Slots slots;
    for (engine::Transform* c : digits->children())
        if (auto* img = c->gameObject().getComponent<Image>()) slots.emplace_back(img);
    // The display shows half the power, capped and cut to a whole number: 37.8 becomes 37, then
    // 18; 120 becomes 99, then 49. The result never exceeds 49, so two digits are enough.
    int shownValue = static_cast<int>(std::trunc(std::min(std::trunc(power), 99.0f) * 0.5f));
    ImageNumberData::rightAligned(slots, shownValue, numbers->stageScoreNumbers);
}

// Meant to be called with 0, 1, 2 in that order: 0 shows the veil transparent and lets update
// raise its alpha, 1 sets it full and lets update lower it, 2 hides it. Note the naming: isFadeOut
// is the phase where the veil thickens, isFadeIn the one where it clears.
void StageUIManager::snowFadeInOut(int _state) {
    if (!SnowImage) return;
    switch (_state) {
        case 0:
            SnowImage->color = {1, 1, 1, 0};
            setShown(&SnowImage->gameObject(), true);
            isFadeOut = true;
            isFadeIn = false;
            break;
        case 1:
            SnowImage->color.a = 1;
            isFadeOut = false;
            isFadeIn = true;
            break;
        case 2:
            SnowImage->color.a = 0;
            isFadeIn = false;
            setShown(&SnowImage->gameObject(), false);
            break;
        default:
            break;
    }
}

void StageUIManager::update() {
    // Keys come before the snow check, so they still work in a scene without a veil.
    pressKeys();
    if (!SnowImage) return;
    // With reduced motion the snow veil only half comes up, so the screen never whites out.
    const float rate = PlayerOptions::reducedMotion() ? 2.0f : 4.0f;
    // The rate is alpha per second, scaled by frame time: at 4 a full change takes a quarter of a
    // second, at 2 half a second.
    float dt = engine::Time::deltaTime();
    if (isFadeOut)
        SnowImage->color.a += rate * dt;
    else if (isFadeIn)
        SnowImage->color.a = std::max(0.0f, SnowImage->color.a - rate * dt);
}

void StageUIManager::lateUpdate() { placeTargetEndPosition(); }

// The collected bananas fly to the banana counter's picture, wherever the screen puts it.
void StageUIManager::placeTargetEndPosition() {
    if (!targetEndPosition_) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    // This viewport point is the fallback when there is no anchor. It is recomputed every frame
    // because the world position under a fixed screen spot shifts as the camera moves or zooms.
    engine::Vec3 p = cam->viewportToWorldPoint({0.06f, 0.92f, 0});
    if (targetEndAnchor) {
        engine::Rect s = targetEndAnchor->screenRect();
        p = cam->screenToWorldPoint({s.x + s.w / 2, s.y + s.h / 2, 0});
    }
    targetEndPosition_->transform().setPosition({p.x, p.y, 0});
}

// --- Buttons and layers ---

void StageUIManager::onItemButtons() {
    // The first button stands for the whole row: its active state tells whether the row is already
    // up, here and in offItemButtons.
    if (!buttons[0] || shown(&buttons[0]->gameObject())) return;
    StageManager* stage = StageManager::getInstance();
    if (stage && (stage->getIsStopChacking() || stage->getState() != StageManager::StageState::PLAY)) return;
    if (!shootingTree) shootingTree = SceneManager::findObjectOfType<ShootingTree>();
    if (shootingTree) {
        auto st = shootingTree->getState();
        Monkey* cur = shootingTree->getMonkey(shootingTree->getCurMonkeyIndex());
        // The row opens only while the tree is idle or in its SHOT state, or once the current
        // monkey has reached COLL; in other states the call does nothing and must be repeated
        // later.
        if (st != ShootingTree::TreeState::IDLE && st != ShootingTree::TreeState::SHOT &&
            !(cur && cur->getState() == Monkey::MonkeyState::COLL))
            return;
    }
    for (auto& b : buttons)
        if (b) setShown(&b->gameObject(), true);
    // The reward button joins the row only up to monkey index 1, the second monkey, and not once
    // the guide line has been added.
    bool guideBought = stage && stage->isAddGuideLine;
    if (admobButton && !guideBought && shootingTree && shootingTree->getCurMonkeyIndex() <= 1)
        setShown(&admobButton->gameObject(), true);
}

void StageUIManager::offItemButtons() {
    if (!buttons[0] || !shown(&buttons[0]->gameObject())) return;
    for (auto& b : buttons)
        if (b) setShown(&b->gameObject(), false);
    if (admobButton) setShown(&admobButton->gameObject(), false);
}

// Touches only whether the buttons respond; whether the row is shown, and the reward button, stay
// as they are.
void StageUIManager::disabledItemButtons() {
    for (auto& b : buttons)
        if (b) b->setInteractable(false);
}

void StageUIManager::undisabledItemButtons() {
    for (auto& b : buttons)
        if (b) b->setInteractable(true);
}

void StageUIManager::introduceItem(int item) {
    if (!itemNote || !itemNoteText || item < 0 || item >= ItemIntroduction::kItems) return;
    itemNoteText->text = ItemIntroduction::text(item);
    if (itemNoteIcon) itemNoteIcon->sprite = itemNoteIcons[static_cast<std::size_t>(item)];
    setShown(itemNote.get(), true);
    // Each call takes a new number, and the timer hides the note only if its number is still the
    // latest. If a second item is introduced while the first note is up, timer 1 wakes, sees 2 and
    // leaves the note to timer 2.
    const int shown = ++itemNoteShown_;
    // The values are passed as parameters, not captured: a coroutine copies its parameters into
    // its own frame, while captures would die with the temporary lambda before the wait ends.
    startSequence([](StageUIManager* self, int shown) -> engine::Sequence {
        co_await engine::waitSeconds(kItemNoteSeconds);
        if (self->itemNoteShown_ == shown) setShown(self->itemNote.get(), false);
    }(this, shown));
}

engine::Sequence StageUIManager::waitItemButtonsOnOff() {
    isItemBtnOnOffChacking = true;
    engine::Camera* cam = engine::Camera::main();
    CameraPinchToZoom* zoom = cam ? cam->getComponent<CameraPinchToZoom>() : nullptr;
    // The zoom is sampled before the wait and not read again. With a maxZoom of 10, a size of 7.6
    // shows the row and 7.5 hides it; a missing camera or zoom component also hides it.
    bool zoomedOut = cam && zoom && cam->orthographicSize > 0.75f * zoom->maxZoom;
    co_await engine::waitSeconds(0.2);
    if (zoomedOut)
        onItemButtons();
    else
        offItemButtons();
    isItemBtnOnOffChacking = false;
}

void StageUIManager::onSkipButton() {
    if (skipButton) setShown(&skipButton->gameObject(), true);
}

void StageUIManager::offSkipbutton() {
    if (skipButton) setShown(&skipButton->gameObject(), false);
}

// The pause key pauses the play and resumes it; the skip key ends the wait as the skip button
// does, while it is shown.
void StageUIManager::pressKeys() {
    // The else keeps one key press from doing both: if pauseButton opens the pause pop-up at once,
    // the same press cannot go on to close it.
    if (engine::Input::keyActionDown(engine::KeyAction::Pause)) {
        StageManager* stage = StageManager::getInstance();
        if (nowPopup == STAGE_POP::NONE && stage)
            stage->pauseButton();
        else if (nowPopup == STAGE_POP::PAUSE && pausePopUp && pausePopUp->isSettled())
            pausePopUp->press(4);
    }
    if (engine::Input::keyActionDown(engine::KeyAction::Skip) && skipButton && skipButton->isInteractable() &&
        nowPopup == STAGE_POP::NONE)
        clickSkipButton();
}

// Only raises a flag on the stage; the wait itself ends where that flag is read.
void StageUIManager::clickSkipButton() {
    offSkipbutton();
    if (StageManager* stage = StageManager::getInstance()) stage->isSkipusing = true;
}

void StageUIManager::btnCallback(int _number) {
    if (_number != 0 || !PlayerInfo::getInstance()) return;
    // Disabled before the request goes out, so a second tap cannot ask for another ad while the
    // first is pending.
    if (admobButton) admobButton->setInteractable(false);
    if (Adapter* bus = Adapter::getInstance()) bus->send(MESSAGE::ADMOB_REWARD_SHOW);
}

// Despite both names, true makes the button pressable and false blocks it.
void StageUIManager::undisabledAdmobButton(bool _disabled) {
    if (admobButton) admobButton->setInteractable(_disabled);
}

void StageUIManager::onBlind(float _a) {
    if (Blind) Blind->onBlind(_a);
}

void StageUIManager::offBlind() {
    if (Blind) Blind->offBlind();
}

void StageUIManager::sortingBlind(int _index) {
    if (Blind) Blind->sortingBlind(_index);
}

bool StageUIManager::isBlind() const { return Blind && Blind->isShown(); }

// --- Router ---

void StageUIManager::openPopup(STAGE_POP _pop) {
    PopUp* popup = nullptr;
    switch (_pop) {
        // Only records that nothing is open; it hides neither the pop-up nor the dimming, which
        // the closing side must handle.
        case STAGE_POP::NONE:
            nowPopup = STAGE_POP::NONE;
            return;
        // Both results share one pop-up object; here they differ in nowPopup, the logged name and
        // the dimming.
        case STAGE_POP::CLEAR:
        case STAGE_POP::FAIL:
            popup = clearPopup.get();
            break;
        case STAGE_POP::GOON:
            popup = goonPopUp.get();
            break;
        case STAGE_POP::RESULT:
            popup = resultPopup.get();
            break;
        case STAGE_POP::PAUSE:
            // Pause alone refuses to open over another pop-up. The others replace nowPopup, so
            // exit or retry can be opened from the pause pop-up.
            if (nowPopup != STAGE_POP::NONE) return;
            popup = pausePopUp.get();
            break;
        case STAGE_POP::EXIT:
            popup = exitPopUp.get();
            break;
        case STAGE_POP::RETRY:
            popup = retryPopUp.get();
            break;
        case STAGE_POP::ITEMFAIL:
            popup = itemFailPopUp.get();
            break;
        case STAGE_POP::SHOP:
            popup = shopPopUp.get();
            break;
        case STAGE_POP::REVIEW:
            popup = reviewPopUp.get();
            break;
        case STAGE_POP::TUTORIAL:
            popup = tutorialPopUp.get();
            break;
        default:
            return;
    }
    // A pop-up this scene does not hold opens nothing.
    if (!popup) return;
    // Set before show(), so code run while the pop-up opens already sees the new value.
    nowPopup = _pop;
    PopupLog::record(popName(_pop));
    // A fail uses an alpha of 0, exit and retry keep whatever dimming is already there, and the
    // rest dim to 0.7.
    if (_pop == STAGE_POP::FAIL)
        onBlind(0);
    else if (_pop != STAGE_POP::EXIT && _pop != STAGE_POP::RETRY)
        onBlind(0.7f);
    popup->show();
}

}  // namespace canopy
