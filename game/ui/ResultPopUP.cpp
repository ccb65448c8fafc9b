/*
 * Turns the finished stage's state into a clear or fail screen and animates it. onShown() reads
 * the state, lays out the matching background and buttons, moves the stage to RESULT and starts
 * two sequences that run side by side. starSequence() slides the background in and lands the
 * stars, while bonusBarSequence() fills the bar and updates the profile. Both tell a clear from a
 * fail by which button set is active, so onShown() has to settle that before starting them. After
 * a clear the buttons, apart from the advert one, stay locked until starSequence() reaches the
 * last earned star.
 */
#include "game/ui/ResultPopUP.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "game/manager/EditInformation.h"
#include "game/manager/GameData.h"
#include "game/manager/GameManager.h"
#include "game/manager/ImageNumberData.h"
#include "game/manager/SoundManager.h"
#include "game/manager/StageManager.h"
#include "game/objects/EffectPool.h"
#include "game/platform/LanguageText.h"
#include "game/platform/PlayerOptions.h"
#include "game/platform/services/ServiceNotice.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/ProfileTransaction.h"
#include "game/replay/ReplaySession.h"
#include "game/replay/ReplayStore.h"
#include "game/replay/ShareText.h"
#include "game/ui/ButtonBinding.h"
#include "game/ui/StageRouter.h"

namespace canopy {

using POP = StageUIManager::STAGE_POP;
using State = StageManager::StageState;

namespace {

// Measured from the bar's centre, like the other marker positions. With a bar 400 wide an empty
// fill would put the marker at -200, and it is held at -195.5.
constexpr float kMarkerLeft = -195.5f;  // the marker never goes further left than this

// Accepts null, so callers can pass optional objects straight in, and leaves an object alone when
// it is already in the wanted state.
void setShown(engine::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

void playSound(EffectSound s) {
    if (auto* sound = SoundManager::getInstance()) sound->usingEffectSound(s);
}

struct ModeResult {
    const char* event;
    const char* parameter;
};
// Modes without a case of their own, Normal among them, report under the plain stage event.
ModeResult resultEvent(GameMode m) {
    switch (m) {
        case GameMode::Hard:
            return {"HardStageResult", "HStageSuccess"};
        case GameMode::Wind:
            return {"WindStageResult", "WStageSuccess"};
        case GameMode::Strong:
            return {"StrongStageResult", "SStageSuccess"};
        default:
            return {"StageResult", "StageSuccess"};
    }
}

// Asks for an existing manager and falls back to Normal without one.
GameMode currentMode() {
    GameManager* gm = GameManager::existing();
    return gm ? gm->getGameMode() : GameMode::Normal;
}

// The replay the result shares and watches again: the one just played or watched, if it is of
// this stage and mode.
std::optional<Replay> thisPlay(int stage) {
    const std::optional<Replay>& last = ReplaySession::lastPlay();
    if (last && last->stage == stage && last->mode == currentMode()) return last;
    return std::nullopt;
}

// The mode's name is looked up as text of its own first, then placed in the sentence with the
// stage, the score and the encoded replay.
std::string shareLine(const Replay& r) {
    const std::string mode = LanguageText::get("menu.mode." + std::string(ReplayFile::modeName(r.mode)));
    return LanguageText::format("replay.share",
                                {std::to_string(r.stage), mode, std::to_string(r.result.score), ShareText::encode(r)});
}

// Walks the tree depth first. An inactive object ends its branch, so buttons below it keep
// whatever state they had, and `except` is passed over without stopping the walk to its children.
void eachButton(engine::Transform& t, const engine::Button* except, bool interactable) {
    if (!t.gameObject().activeSelf()) return;
    if (auto* b = t.gameObject().getComponent<engine::Button>(); b && b != except) b->setInteractable(interactable);
    for (engine::Transform* c : t.children()) eachButton(*c, except, interactable);
}

}  // namespace

// The advert button is left out because its state follows whether a reward is loaded, not whether
// the pop-up is locked. The shop button is switched off again afterwards, since unlocking
// everything would otherwise enable it in a game without a shop.
void ResultPopUP::setButtons(bool interactable) {
    eachButton(transform(), admobButton.get(), interactable);
    StageUIManager* ui = StageUIManager::getInstance();
    if (shopButton && !(ui && ui->hasShop())) shopButton->setInteractable(false);
}

void ResultPopUP::offButtons() { setButtons(false); }

void ResultPopUP::onButtons() { setButtons(true); }

void ResultPopUP::onShown() {
    StageManager* stage = StageManager::getInstance();
    PlayerInfo* profile = PlayerInfo::getInstance();
    if (!stage || !profile) return;
    // Both backgrounds start 190 above their resting height of 30; starSequence() brings the shown
    // one down.
    if (clearBG) clearBG->anchoredPosition = {0, 220};
    if (failBG) failBG->anchoredPosition = {0, 220};
    // Everything a previous showing may have left visible is hidden first, so the branches below
    // need to switch on just their own half.
    setShown(clearBtnSet.get(), false);
    setShown(failBtnSet.get(), false);
    setShown(clearBG ? &clearBG->gameObject() : nullptr, false);
    setShown(failBG ? &failBG->gameObject() : nullptr, false);
    for (auto& s : stars)
        if (s) setShown(&s->gameObject(), false);
    if (totemEffect) {
        totemEffect->anchoredPosition = {194.1f, -9.6f};
        if (auto* img = totemEffect->getComponent<engine::Image>()) img->color.a = 1;
    }
    if (starsEffect)
        for (engine::Transform* c : starsEffect->transform().children()) c->gameObject().setActive(false);

    // The state has to be read here, before it is overwritten with RESULT further down.
    if (stage->getState() == State::CLEAR) {
        setShown(clearBtnSet.get(), true);
        setShown(clearBG ? &clearBG->gameObject() : nullptr, true);
        changeCoconutImageText(stage->getNowGetBonus());
        // Locked until starSequence() unlocks them at the last earned star. The fail branch has no
        // such lock, as no stars land there.
        offButtons();
        playSound(EffectSound::Clear);
        // On the last stage the two next-stage children give way to the separate retry button.
        bool last = stage->getNowStageNumber() == GameData::maxStage;
        if (clearBtnSet)
            for (int i = 0; i < 2; ++i)
                if (engine::Transform* next = clearBtnSet->transform().child(i)) setShown(&next->gameObject(), !last);
        if (endRetryBtn) setShown(&endRetryBtn->gameObject(), last);
        GameMode mode = currentMode();
        ModeResult e = resultEvent(mode);
        // A watched replay is no clear of the player's.
        Adapter* bus = ReplaySession::watching() ? nullptr : Adapter::getInstance();
        if (bus) {
            bus->send(MESSAGE::FIREBASE_EVENT, e.event, e.parameter, std::to_string(stage->getNowStageNumber()));
            if (mode == GameMode::Normal) profile->isFirstClear(GameManager::nowStageNumber);
        }
    } else if (stage->getState() == State::FAIL || stage->getState() == State::GOON) {
        setShown(failBtnSet.get(), true);
        setShown(failBG ? &failBG->gameObject() : nullptr, true);
        changeCoconutImageText(0);
        playSound(EffectSound::Fail);
    }
    // The clear set's active flag set above decides which background carries the shared content.
    // Being its child, the content slides in with it.
    engine::RectTransform* bg = clearBtnSet && clearBtnSet->activeSelf() ? clearBG.get() : failBG.get();
    if (content && bg) {
        content->transform().setParent(&bg->transform(), false);
        content->anchoredPosition = {0, -30};
    }
    // This must come before the hasBest() question below, because entering the result is what
    // stores this play's clear.
    stage->setState(State::RESULT);
    // starSequence() compares against this value, so it is set before the sequence starts.
    star = stage->getStar();
    // Entering the result kept this play's clear if it was the best: offer to watch it.
    const bool watching = ReplaySession::watching();
    const bool watchable = watching || ReplayStore::hasBest(stage->getNowStageNumber(), currentMode());
    for (auto& w : watchButtons) setShown(w.get(), watchable);
    if (watching) {
        // Someone's replay leads nowhere the watcher has not been: no next stage, no shop.
        // The next-stage button with its glow.
        if (engine::Transform* next = clearBtnSet ? clearBtnSet->transform().find("Next") : nullptr)
            setShown(&next->gameObject(), false);
        else if (ButtonBinding* button = ButtonBinding::find(popupName(), 3))
            setShown(&button->gameObject(), false);
        if (shopButton) setShown(&shopButton->gameObject(), false);
        if (admobButton) setShown(&admobButton->gameObject(), false);
    }
    if (ImageNumberData* numbers = ImageNumberData::getInstance())
        ImageNumberData::centred(scoreTextImages, stage->nowScore, numbers->stageScoreNumbers,
                                 ImageNumberData::Grouping{scorePitch, scoreGap});
    startSequence(starSequence());
    startSequence(bonusBarSequence());
    if (admobButton) {
        // Gives an empty sprite when the language has no file for the picture.
        auto picture = [](const std::string& name) {
            auto file = GameManager::getLangugeFileName(FILETTYPE::Png, name);
            return file ? engine::SpriteLibrary::get(*file) : engine::Sprite{};
        };
        engine::Sprite on = picture("ad_reward");
        // The button keeps the image it already has when no picture was found.
        if (auto* img = admobButton->getComponent<engine::Image>(); img && on) img->sprite = on;
        admobButton->spriteState.highlighted = admobButton->spriteState.pressed = admobButton->spriteState.selected =
            on;
        admobButton->spriteState.disabled = picture("ad_reward_off");
        Adapter* bus = Adapter::existing();
        // Enabled just when an adapter exists and reports a loaded reward; setButtons() does not
        // touch this afterwards.
        admobButton->setInteractable(bus && bus->isRewardLoaded);
    }
    changeGoldTotemImageText(profile->getGold());
    sendToPlatform(MESSAGE::ADMOB_MIDDLE_HIDE);
    if (StageUIManager* ui = StageUIManager::getInstance(); shopButton && !(ui && ui->hasShop()))
        shopButton->setInteractable(false);
}

// Ten steps of 19 take the background from 220 to 30. Then a star is started every half animation,
// with its sparkle following half an animation later. With two stars earned: star 0 starts; after
// one half, sparkle 0 and star 1; after another half, sparkle 1 and the buttons unlock.
engine::Sequence ResultPopUP::starSequence() {
    bool cleared = clearBtnSet && clearBtnSet->activeSelf();
    engine::RectTransform* bg = cleared ? clearBG.get() : failBG.get();
    for (int i = 0; i < 10; ++i) {
        if (bg) bg->anchoredPosition.y -= 19;
        co_await engine::waitRealtime(0.005);
        // Fetched again after each wait, since the object may have gone while the sequence was
        // suspended.
        bg = cleared ? clearBG.get() : failBG.get();
    }
    if (!cleared) co_return;
    if (clearBG) clearBG->anchoredPosition = {0, 30};
    // The steps below use the stars without further checks at the start, so one missing star ends
    // the sequence here.
    for (auto& s : stars)
        if (!s || !s->valid()) co_return;
    auto play = [this](int k) {
        engine::SkeletonGraphic& s = *stars[static_cast<std::size_t>(k)];
        setShown(&s.gameObject(), true);
        auto landing = s.setAnimation(0, "result_star", false);
        // Reduced motion: the star is there at rest, without its spin and bounce.
        if (landing && PlayerOptions::reducedMotion()) landing->trackTime = landing->duration();
    };
    play(0);
    const double half = stars[0]->animationDuration("result_star") / 2;
    for (int k = 1; k <= 3; ++k) {
        co_await engine::waitRealtime(half);
        if (starsEffect)
            if (engine::Transform* sparkle = starsEffect->transform().child(k - 1))
                sparkle->gameObject().setActive(true);
        // The buttons open as the last earned star is halfway through its animation, so the player
        // need not wait for it to finish.
        if (k == star) {
            onButtons();
            co_await engine::waitRealtime(half);
            co_return;
        }
        if (k < 3 && stars[static_cast<std::size_t>(k)]) play(k);
    }
}

// Zero when there is no bar or it has no rectangle.
float ResultPopUP::barWidth() const {
    auto* r = bonusBar ? bonusBar->getComponent<engine::RectTransform>() : nullptr;
    return r ? r->rect().w : 0;
}

// The upper limit is never below the lower one, which std::clamp requires, even for a bar of no
// width.
void ResultPopUP::setMarker(float x) {
    if (!bonusMonkey) return;
    float w = barWidth();
    bonusMonkey->anchoredPosition.x = std::clamp(x, kMarkerLeft, std::max(kMarkerLeft, w / 2));
}

// The fill runs from the left edge but the marker is placed from the centre, hence the half width
// taken off. A bar 400 wide filled to 0.75 gives 300 - 200 = 100.
void ResultPopUP::markerFollowsBar() {
    if (bonusBar) setMarker(barWidth() * bonusBar->fillAmount - barWidth() / 2);
}

// Setting an animation that is already running would start its loop again, so that case is
// skipped.
void ResultPopUP::markerAnimation(const char* name) {
    if (!bonusMonkeyAnimation) return;
    if (bonusMonkeyAnimation->currentAnimationName() == name) return;
    bonusMonkeyAnimation->setAnimation(0, name, true);
}

// Shows a full bar and lets the totem effect rise and fade: 20 steps of 4 lift it by 80 while its
// alpha drops from 1 to about 0. `resetEffect` is for a second run in the same showing, which
// finds the effect still raised and faded from the first; onShown() has prepared it for the first.
engine::Sequence ResultPopUP::completeTier(bool resetEffect) {
    if (bonusBar) bonusBar->fillAmount = 1;
    markerAnimation("idle_01");
    setMarker(barWidth() / 2);
    if (EffectPool* effects = EffectPool::getInstance()) effects->usingResultPopupTotemEffect();
    if (resetEffect && totemEffect) {
        totemEffect->anchoredPosition = {194.1f, -9.6f};
        if (auto* img = totemEffect->getComponent<engine::Image>()) img->color.a = 1;
    }
    for (int i = 0; i < 20; ++i) {
        if (totemEffect) {
            totemEffect->anchoredPosition.y += 4;
            if (auto* img = totemEffect->getComponent<engine::Image>()) img->color.a -= 0.05f;
        }
        co_await engine::waitRealtime(0.01);
    }
    if (resetEffect && totem) totem->anchoredPosition = {246.7f, 13.5f};
    co_await engine::waitRealtime(0.05);
}

// Three outcomes: nothing collected or a failed stage just shows the stored progress; points that
// stay below the need move the bar once; points that reach it complete the tier, possibly a second
// one, and then show the remainder in an emptied bar.
engine::Sequence ResultPopUP::bonusBarSequence() {
    StageManager* stage = StageManager::getInstance();
    PlayerInfo* profile = PlayerInfo::getInstance();
    GameData* data = GameData::getInstance();
    if (!stage || !profile || !data || !bonusBar) co_return;
    const auto& tiers = data->needBonusPoint;
    // Tiers beyond the table use its last entry.
    auto needOf = [&](int tier) {
        return tiers[static_cast<std::size_t>(std::clamp(tier, 0, static_cast<int>(tiers.size()) - 1))];
    };
    bool failed = failBtnSet && failBtnSet->activeSelf();
    const float W = barWidth();
    // The tier the bar shows; played from the map tool, the bar moves but the profile keeps
    // its progress and gold.
    const bool mapTool = EditInformation::getInstance() != nullptr || ReplaySession::watching();
    int tier = profile->getMaxBonusArrayCount();
    // `tier` moves on even when the profile is not written, so that needOf() gives the next tier's
    // need for the rest of the animation.
    auto completeInProfile = [&](int carried) {
        tier = std::min(tier + 1, static_cast<int>(tiers.size()) - 1);
        if (mapTool) return;
        // The step, its gold and the points carried over in one write.
        ProfileTransaction step(*profile);
        profile->addMaxBonusArray();
        profile->setBonusCount(carried);
        step.commit();
    };
    int need = needOf(tier);
    int have = profile->getBonusCount();
    int now = failed ? 0 : stage->getNowGetBonus();
    // With 4 of 10 points and a bar 400 wide the marker stands at 160 - 200 = -40.
    setMarker(W * static_cast<float>(have) / static_cast<float>(need) - W / 2);
    bonusBar->fillAmount = static_cast<float>(have) / static_cast<float>(need);
    if (now == 0 || failed) co_return;

    // Saved before the first wait, so the points are kept even if the animation is cut short.
    if (have + now < need) {
        if (!mapTool) profile->setBonusCount(have + now);
        co_await engine::waitRealtime(0.5);
        markerAnimation("wing_01");
        // Steps per point on the counter. For 4 points d is 10, so the counter shows 4, 3, 2, 1
        // over the 40 steps and is set to 0 after the loop.
        int d = std::max(1, 40 / now);
        for (int i = 0; i < 40; ++i) {
            // 0.025 is one fortieth, so the 40 steps add now / need in total.
            bonusBar->fillAmount += static_cast<float>(now) / static_cast<float>(need) * 0.025f;
            markerFollowsBar();
            changeCoconutImageText(now - i / d);
            co_await engine::waitRealtime(0.025);
        }
        changeCoconutImageText(0);
        markerAnimation("idle_01");
        // The exact end values replace the sum of 40 rounded additions.
        setMarker(W * static_cast<float>(have + now) / static_cast<float>(need) - W / 2);
        bonusBar->fillAmount = static_cast<float>(have + now) / static_cast<float>(need);
        co_return;
    }

    // The tier is completed: fill the rest of the bar, pay, and carry the remainder over.
    co_await engine::waitRealtime(0.5);
    markerAnimation("wing_01");
    // The counter falls by the points this tier still lacks. With 8 of 10 stored and 5 collected,
    // d is 15: it shows 5, then 4, and the remainder 3 is set after the loop.
    int d = std::max(1, 30 / (need - have));
    for (int i = 0; i < 30; ++i) {
        bonusBar->fillAmount += (1 - static_cast<float>(have) / static_cast<float>(need)) / 30;
        markerFollowsBar();
        changeCoconutImageText(now - i / d);
        co_await engine::waitRealtime(1.0 / 60);
    }
    // Not negative, because this path is reached just when have + now is at least need.
    int r = have + now - need;
    changeCoconutImageText(r);
    co_await completeTier(false);
    if (totem) {
        totem->setLocalScale({1, 1, 1});
        totem->anchoredPosition = {246.7f, 13.5f};
    }
    completeInProfile(r);

    // A second whole tier covered by the remainder is filled once more (the test is made once).
    if (r >= needOf(tier)) {
        setMarker(-W / 2);
        bonusBar->fillAmount = 0;
        markerAnimation("wing_01");
        changeCoconutImageText(r);
        d = std::max(1, 30 / r);
        for (int i = 0; i < 30; ++i) {
            bonusBar->fillAmount += 1.0f / 30;
            markerFollowsBar();
            changeCoconutImageText(r - i / d);
            co_await engine::waitRealtime(1.0 / 60);
        }
        co_await completeTier(true);
        if (totem) totem->setLocalScale({1, 1, 1});
        // Subtracted before completeInProfile() moves `tier` on; afterwards needOf() would give
        // the need of the tier that follows. A remainder of 12 against a need of 10 carries 2.
        r -= needOf(tier);
        completeInProfile(r);
    }

    setMarker(-W / 2);
    bonusBar->fillAmount = 0;
    need = needOf(tier);
    markerAnimation("wing_01");
    changeCoconutImageText(r);
    // A remainder of 0 must not reach the division; the loop then runs with the bar and counter
    // staying at zero.
    d = r > 0 ? std::max(1, 30 / r) : 1;
    for (int i = 0; i < 30; ++i) {
        // For 3 points of 20 the thirty steps bring the bar to 0.15 while the counter shows 3, 2,
        // 1.
        bonusBar->fillAmount += static_cast<float>(r) / static_cast<float>(need) / 30;
        markerFollowsBar();
        changeCoconutImageText(r - i / d);
        co_await engine::waitRealtime(1.0 / 60);
    }
    changeCoconutImageText(0);
    markerAnimation("idle_01");
    setMarker(std::max(W * static_cast<float>(r) / static_cast<float>(need) - W / 2, kMarkerLeft));
    bonusBar->fillAmount = static_cast<float>(r) / static_cast<float>(need);
}

void ResultPopUP::changeGoldTotemImageText(int gold) {
    if (ImageNumberData* numbers = ImageNumberData::getInstance())
        ImageNumberData::rightAligned(goldTotemTextImages, gold, numbers->stageScoreNumbers,
                                      ImageNumberData::Grouping{goldPitch, goldGap});
}

// The slot holds one digit from 0 to 5; other numbers leave the picture as it is. The last number
// is remembered because the bar loops call this at each step, mostly with an unchanged value.
void ResultPopUP::changeCoconutImageText(int number) {
    ImageNumberData* numbers = ImageNumberData::getInstance();
    if (!numbers || !coconutTextImage || number < 0 || number > 5 || number == nowCoconutCount) return;
    nowCoconutCount = number;
    ImageNumberData::singleSlot(coconutTextImage.get(), number, numbers->stageBananaMissionNumbers);
}

// Opens the advert button again after btnCallback(4) has locked it.
void ResultPopUP::onRewardButton() {
    if (admobButton) admobButton->setInteractable(true);
}

void ResultPopUP::btnCallback(int number) {
    // Presses do nothing while there is no platform adapter.
    if (!Adapter::getInstance()) return;
    GameManager* gm = GameManager::getInstance();
    StageUIManager* ui = StageUIManager::getInstance();
    StageManager* stage = StageManager::getInstance();
    int stageNumber = stage ? stage->getNowStageNumber() : GameManager::nowStageNumber;
    switch (number) {
        case 0:
            if (ui) ui->openPopup(POP::SHOP);
            break;
        case 1:
            offButtons();
            if (gm) gm->gotoMain(0.4f);
            break;
        case 2:
            // A stage played from the map tool goes back to the tool.
            if (EditInformation::getInstance()) {
                if (gm) gm->gotoMapTool();
                break;
            }
            offButtons();
            if (gm) gm->gotoStage(stageNumber, 0.4f);
            break;
        case 3: {
            if (EditInformation::getInstance()) break;
            PlayerInfo* profile = PlayerInfo::getInstance();
            // Counted before the next stage is looked up, so a press counts even where no stage
            // follows.
            if (profile) profile->addNextCount();
            if (!gm || !gm->isExistStage(stageNumber + 1)) break;
            offButtons();
            int presses = profile ? profile->getNextCount() : 0;
            // The count already includes this press. Up to stage 30 the third press resets it and
            // passes 0.4 to gotoStage(); from stage 31 the second does.
            if ((stageNumber <= 30 && presses > 2) || (stageNumber > 30 && presses > 1)) {
                if (profile) profile->resetNextCount();
                gm->gotoStage(stageNumber + 1, 0.4f);
            } else {
                gm->gotoStage(stageNumber + 1);
            }
            break;
        }
        case 4:
            if (!PlayerInfo::getInstance()) break;
            // Locked before the request goes out, so that one advert cannot be asked for twice.
            if (admobButton) admobButton->setInteractable(false);
            sendToPlatform(MESSAGE::ADMOB_REWARD_SHOW);
            break;
        case 5: {
            // After a clear the game's page goes out with the clear's replay.
            std::optional<Replay> play = thisPlay(stageNumber);
            Adapter* bus = Adapter::getInstance();
            // Without a matching replay the share message goes out with no text of its own.
            if (play && bus)
                bus->send(MESSAGE::SHARE, shareLine(*play));
            else
                sendToPlatform(MESSAGE::SHARE);
            break;
        }
        case 6: {
            std::string problem;
            // While watching, the replay just seen is offered again ahead of the stored best,
            // which may be a different play.
            std::optional<Replay> replay = ReplaySession::watching() ? thisPlay(stageNumber) : std::nullopt;
            if (!replay) replay = ReplayStore::best(stageNumber, currentMode(), problem);
            // The buttons are locked only once watching has started; after a failure the player
            // gets a notice and can still choose another button.
            if (replay && ReplaySession::watch(*replay, problem)) {
                offButtons();
            } else {
                engine::Log::error("cannot watch the best clear: " + problem);
                ServiceNotice::show(LanguageText::get("replay.cannot"));
            }
            break;
        }
        default:
            break;
    }
}

bool ResultPopUP::routerShowsThis() const { return stageRouterShows(POP::RESULT); }

}  // namespace canopy
