/*
 * Carries requests from the game to the platform services and brings their answers back to the
 * profile, the stage and the menu. Every send() overload records the request first and then acts
 * on the codes it handles, so the argument types matter as much as the code. Answers come in
 * through receive(), through callbacks handed to the services, or through the advert events hooked
 * up in initAdEvent(). The profile, stage and menu are looked up at the moment of use and may be
 * absent, so each answer checks for them before touching anything.
 */
#include "game/manager/Adapter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/manager/StageManager.h"
#include "game/manager/StageUIManager.h"
#include "game/platform/ConstantData.h"
#include "game/platform/LanguageText.h"
#include "game/platform/SocialManager.h"
#include "game/platform/services/AdmobManager.h"
#include "game/platform/services/Analytics.h"
#include "game/platform/services/AppEvents.h"
#include "game/platform/services/InappManager.h"
#include "game/platform/services/MoreManager.h"
#include "game/platform/services/Reward.h"
#include "game/platform/services/ServiceConfig.h"
#include "game/platform/services/SupportTools.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/ProfileTransaction.h"
#include "game/ui/GoonPopUp.h"
#include "game/ui/ResultPopUP.h"
#include "game/ui/main/MainManager.h"
#include "game/ui/main/RewardPopUp.h"

namespace canopy {

namespace CD = ConstantData;

// Returns the cached adapter while it is alive, else searches the scene again and caches what it
// finds, which may be null. It never creates one; getInstance() does that.
Adapter* Adapter::existing() {
    if (instance_ && instance_->alive()) return instance_;
    instance_ = engine::SceneManager::findObjectOfType<Adapter>(true);
    return instance_;
}

Adapter* Adapter::getInstance() {
    if (Adapter* a = existing()) return a;
    auto& obj = engine::SceneManager::active().createObject("Adapter");
    instance_ = &obj.addComponent<Adapter>();
    // The adapter has to outlast the scene it was created in, because service answers can arrive
    // after a scene change.
    engine::SceneManager::markPersistent(obj);
    return instance_;
}

void Adapter::onDestroy() {
    // Only the registered adapter clears the pointer, so destroying a second one does not lose the
    // first.
    if (instance_ == this) instance_ = nullptr;
}

void Adapter::record(MESSAGE code, std::vector<Arg> args) {
    // Runs before any check in the callers, so requests that end up doing nothing are listed as
    // well.
    sent_.push_back({static_cast<int>(code), std::move(args)});
}

// ---------------------------------------------------------------------------------------------
// Requests from the game

void Adapter::send(MESSAGE _type) {
    record(_type, {});
    switch (_type) {
        case MESSAGE::HELP:
            SupportTools::openUrl(SupportTools::helpUrl(), LanguageText::get("link.help"));
            break;
        case MESSAGE::SHARE:
            SupportTools::Share(CD::PRODUCT_NAME, CD::PACKAGE_NAME);
            break;
        case MESSAGE::REWARD:
            // The value returned by the callback tells Reward whether the coupon was credited, had
            // been taken before or could not be saved.
            Reward::Connect(
                this, CD::GAME_ID, SupportTools::UUID_SHORT(),
                [this](const std::string& value, const std::string& codeId) { return couponGranted(value, codeId); });
            break;
        case MESSAGE::ADMOB_MIDDLE_SHOW_LEFT:
            logAppEvent("Middle");
            AdmobManager::MediumView(true);
            break;
        case MESSAGE::ADMOB_MIDDLE_HIDE:
            AdmobManager::MediumView(false);
            break;
        case MESSAGE::ADMOB_FULL: {
            PlayerInfo* profile = PlayerInfo::existing();
            // A profile with a purchase sees no full-screen advert. Without a profile the advert
            // is still shown.
            if (profile && profile->isPurchase()) break;
            logAppEvent("Interstitial");
            AdmobManager::ShowInterstitial();
            break;
        }
        case MESSAGE::ADMOB_REWARD_SHOW:
            // Cleared before showing, as the loaded advert is about to be used; ADMOB_REWARD_READY
            // sets it again.
            isRewardLoaded = false;
            AdmobManager::ShowRewardAd();
            break;
        case MESSAGE::REVIEW:
            MoreManager::OpenMoregameUrl(CD::PACKAGE_NAME);
            break;
        case MESSAGE::ACHIEVEMENTS_SHOW:
            SocialManager::Instance()->ShowAchievements();
            break;
        case MESSAGE::LEADERBOARDS_SHOW:
            SocialManager::Instance()->ShowLeaderboards();
            break;
        default:
            // YOUTUBE, FACEBOOK, the more-games codes, ADMOB_MIDDLE_SHOW_RIGHT, PAUSE and codes
            // that need data: nothing.
            break;
    }
}

void Adapter::send(MESSAGE _type, int _data) {
    record(_type, {std::int64_t{_data}});
    // The index is checked against the product table before use: -1 or a value equal to the
    // table's size is recorded but starts no purchase.
    if (_type == MESSAGE::INAPP_PURCHASE && _data >= 0 && _data < static_cast<int>(CD::INAPP_PIDS.size()))
        InappManager::Purchase(CD::INAPP_PIDS[static_cast<std::size_t>(_data)]);
}

void Adapter::send(MESSAGE _type, const std::string& _data) {
    record(_type, {_data});
    if (_type == MESSAGE::ACHIEVEMENTS_UNLOCK) {
        SocialManager* social = SocialManager::Instance();
        if (!social->IsSignin()) return;
        // The callback keeps its own copy of the id and looks the adapter up again with
        // existing(), because the answer may come after this call has returned and the adapter is
        // gone.
        social->UnlockAchievement(_data, [_data] {
            if (Adapter* bus = Adapter::existing()) bus->receive(static_cast<int>(MESSAGE::ACHIEVEMENTS_UNLOCK), _data);
        });
    } else if (_type == MESSAGE::FACEBOOK_EVENT) {
        logAppEvent(_data);
    } else if (_type == MESSAGE::SHARE) {
        // Something of the player's goes out with the game's page (a replay's line).
        SupportTools::Share(CD::PRODUCT_NAME, CD::PACKAGE_NAME, _data);
    }
}

void Adapter::send(MESSAGE _type, const std::string& _data1, int _data2) {
    record(_type, {_data1, std::int64_t{_data2}});
    if (_type != MESSAGE::ACHIEVEMENTS_STEP) return;
    SocialManager* social = SocialManager::Instance();
    // Steps of zero or less are dropped, as is any step while signed out; the request stays
    // recorded either way.
    if (!social->IsSignin() || _data2 <= 0) return;
    social->SetStepAchievement(_data1, _data2, [_data1, _data2] {
        if (Adapter* bus = Adapter::existing())
            bus->receive(static_cast<int>(MESSAGE::ACHIEVEMENTS_STEP), _data1, _data2);
    });
}

// The number's type picks the overload: a score passed as a plain int lands in the
// achievement-step overload above, which ignores LEADERBOARDS_UPLOAD. Callers must pass
// std::int64_t for a score to be submitted.
void Adapter::send(MESSAGE _type, const std::string& _data1, std::int64_t _data2) {
    record(_type, {_data1, _data2});
    if (_type != MESSAGE::LEADERBOARDS_UPLOAD) return;
    SocialManager* social = SocialManager::Instance();
    if (social->IsSignin()) social->SubmitLeaderBoard(_data2, _data1);
}

void Adapter::send(MESSAGE _type, const std::string& _data1, const std::string& _data2, const std::string& _data3) {
    record(_type, {_data1, _data2, _data3});
    // The first text is the event's name, the second its one parameter's name and the third that
    // parameter's value.
    if (_type == MESSAGE::FIREBASE_EVENT) Analytics::logEvent(_data1, {{_data2, _data3}});
}

void Adapter::send(MESSAGE _type, const std::string& _data1, const std::string& _data2, int _value) {
    record(_type, {_data1, _data2, std::int64_t{_value}});
    // The value goes out as a number here, not as text as in the overload above.
    if (_type == MESSAGE::FIREBASE_EVENT) Analytics::logEvent(_data1, {{_data2, std::int64_t{_value}}});
}

void Adapter::logAppEvent(const std::string& name) {
    // Events logged before AppEvents is initialized are dropped, not queued.
    if (AppEvents::isInitialized()) AppEvents::logEvent(name);
}

// ---------------------------------------------------------------------------------------------
// Answers from the services

void Adapter::receive(int _type) {
    PlayerInfo* profile = PlayerInfo::existing();
    switch (static_cast<MESSAGE>(_type)) {
        case MESSAGE::ADMOB_REWARD_RECEIVE:
            onReward();
            break;
        case MESSAGE::ADMOB_REWARD_READY:
            adRewardBtnSetting();
            isRewardLoaded = true;
            break;
        case MESSAGE::SIGNIN:
            if (profile) profile->setIsSignIn(true);
            break;
        case MESSAGE::SIGNOUT:
            if (profile) profile->setIsSignIn(false);
            break;
        default:
            break;
    }
}

void Adapter::receive(int _type, int _data) {
    if (static_cast<MESSAGE>(_type) == MESSAGE::INAPP_PURCHASE) purchaseDelivered(_data);
}

void Adapter::receive(int _type, const std::string& _data) {
    switch (static_cast<MESSAGE>(_type)) {
        case MESSAGE::INAPP_PURCHASE: {
            // Turns the product id into its place in INAPP_PIDS, which is also the pack index for
            // the gold table. An id not in the list stays -1 and is still passed on.
            int index = -1;
            for (std::size_t i = 0; i < CD::INAPP_PIDS.size(); ++i)
                if (_data == CD::INAPP_PIDS[i]) {
                    index = static_cast<int>(i);
                    break;
                }
            purchaseDelivered(index);
            break;
        }
        case MESSAGE::ACHIEVEMENTS_UNLOCK:
            if (PlayerInfo* profile = PlayerInfo::existing()) profile->achievementChack(_data, 0);
            break;
        default:
            break;
    }
}

void Adapter::receive(int _type, const std::string& _data1, int _data2) {
    if (static_cast<MESSAGE>(_type) == MESSAGE::ACHIEVEMENTS_STEP)
        if (PlayerInfo* profile = PlayerInfo::existing()) profile->achievementChack(_data1, _data2);
}

void Adapter::receive(int, const std::string&, std::int64_t) {}
void Adapter::receiveByteArray(const std::string&) {}
void Adapter::receiveInt(const std::string&) {}

void Adapter::purchaseDelivered(int packIndex) {
    PlayerInfo* profile = PlayerInfo::existing();
    if (!profile) return;
    // The purchase flag and the pack's gold in one write.
    ProfileTransaction credit(*profile);
    profile->setIsPurchase(true);
    // An index outside kPackGold, such as the -1 for an unlisted product, still sets the purchase
    // flag but adds no gold and is not counted.
    const bool known = packIndex >= 0 && packIndex < static_cast<int>(std::size(kPackGold));
    if (known) profile->addGold(kPackGold[packIndex]);
    // commit() stands first so that it runs for unknown packs too; with the operands swapped, the
    // purchase flag of such a pack would not be committed. The counter moves only after a
    // successful commit.
    if (credit.commit() && known) ++purchases_;
}

namespace {
// Null counts as not shown, so callers can pass a button that may be missing without testing it
// first.
bool shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
}  // namespace

// Pays the reward in one of three ways, taking the first that fits: a longer guide line when the
// stage's advert button is visible, a go-on when that popup is open and none has been used,
// otherwise gold. The early returns keep one call from paying twice.
void Adapter::onReward() {
    logAppEvent("Reward");
    ++rewardsPaid_;
    StageManager* stage = StageManager::getInstance();
    StageUIManager* hud = StageUIManager::getInstance();
    if (stage && hud && shown(hud->admobButton.get())) {
        stage->addGuideLineScale(true);
        // With the button hidden, a further reward falls through to the cases below until the
        // button is shown again.
        hud->admobButton->gameObject().setActive(false);
        return;
    }
    // The count goes from 0 to 1 here, so with a count of 1 the popup no longer takes the reward
    // and gold is paid instead.
    if (stage && hud && hud->goonPopUp && hud->goonPopUp->isShown() && stage->getGoOnCount() == 0) {
        stage->setGoOnCount(stage->getGoOnCount() + 1);
        hud->offBlind();
        stage->goonStage();
        hud->openPopup(StageUIManager::STAGE_POP::NONE);
        hud->goonPopUp->hide();
        return;
    }
    if (PlayerInfo* profile = PlayerInfo::existing()) profile->addGold(kRewardGold);
}

Reward::Taken Adapter::couponGranted(const std::string& value, const std::string& codeId) {
    PlayerInfo* profile = PlayerInfo::existing();
    if (!profile) return Reward::Taken::NotSaved;
    // Checked before anything changes, so the same code sent twice adds gold once.
    if (profile->hasCoupon(codeId)) return Reward::Taken::AlreadyTaken;
    {
        // The gold and the coupon's id belong to one transaction, so a code is not paid without
        // being remembered. The inner block ends the transaction before the menu is touched.
        ProfileTransaction grant(*profile);
        // A value that addGold() refuses leaves before the code is recorded.
        if (!profile->addGold(value)) return Reward::Taken::NotSaved;
        profile->recordCoupon(codeId);
        if (!grant.commit()) return Reward::Taken::NotSaved;
    }
    // The menu shows what the coupon brought, over its options panel.
    MainManager* menu = MainManager::getInstance();
    // The grant is already committed at this point, so a missing menu changes only what is
    // displayed, not the answer.
    if (!menu) return Reward::Taken::Taken;
    menu->openPopup(MainManager::MAIN_POP::REWARD);
    // Opening is a request: the text is set only if the reward popup really became the current
    // one.
    if (menu->getNowPopUp() == MainManager::MAIN_POP::REWARD && menu->rewardPopUp) menu->rewardPopUp->setting(value);
    return Reward::Taken::Taken;
}

// Tells whatever is on screen that a reward advert is ready. In a stage only the first visible of
// the advert button, the go-on popup and the result popup is told, the first two in the order
// onReward() pays them. The menu is told separately, whether or not a stage exists.
void Adapter::adRewardBtnSetting() {
    StageUIManager* hud = StageUIManager::getInstance();
    if (StageManager::getInstance() && hud) {
        if (shown(hud->admobButton.get()))
            hud->undisabledAdmobButton(true);
        else if (hud->goonPopUp && hud->goonPopUp->isShown())
            hud->goonPopUp->onRewardButton();
        else if (hud->resultPopup && hud->resultPopup->isShown())
            hud->resultPopup->onRewardButton();
    }
    if (MainManager* menu = MainManager::getInstance()) menu->onRewardButton();
}

// ---------------------------------------------------------------------------------------------
// Advert events

void Adapter::initAdEvent(bool IDFA) {
    AdmobManager::InitAdmob(IDFA);
    AdmobManager* ads = AdmobManager::existing();
    // InitAdmob() runs on every call, but the handlers are added once; a second set would run
    // onReward() twice for one advert. When no manager exists yet the flag stays false, so a later
    // call can still subscribe.
    if (!ads || adEventsSubscribed_) return;
    adEventsSubscribed_ = true;
    ads->OnRewardAdLoaded.add([this] { onRewardLoaded(); });
    ads->OnRewardAdUserEarnedReward.add([this] { onReward(); });
    // The three paid events share one handler, and the unit id given by each lambda tells them
    // apart in the logged event.
    ads->OnInterAdPaid.add([this](AdValue v) { paidEvent(v, CD::ADMOB_INTER_UNIT_ID); });
    ads->OnRewardAdPaid.add([this](AdValue v) { paidEvent(v, CD::ADMOB_REWARD_UNIT_ID); });
    ads->OnMediumAdPaid.add([this](AdValue v) { paidEvent(v, CD::ADMOB_MIDDLE_UNIT_ID); });
}

// Goes through receive() so that the event and the ADMOB_REWARD_READY message update the buttons
// and the flag in the same way.
void Adapter::onRewardLoaded() { receive(static_cast<int>(MESSAGE::ADMOB_REWARD_READY)); }

void Adapter::paidEvent(const AdValue& value, const char* unitId) {
    const auto response = AdmobManager::fullView();
    // Without a response the event is still logged, with an empty network name.
    const std::string network = response ? response->mediationAdapterClassName : "";
    Analytics::logEvent("paid_ad_impression", {{"valuemicros", value.valueMicros},
                                               {"currency", value.currencyCode},
                                               {"precision", value.precision},
                                               {"adunitid", std::string(unitId)},
                                               {"network", network}});
}

}  // namespace canopy
