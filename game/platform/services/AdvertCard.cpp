/*
 * Builds a full-screen card in code and runs it on a real-time countdown. The kind, duration and
 * start time are stored first, because build() reads them and already runs the countdown once.
 * From then on whileShown() decides when the card may close, btnCallback() honours the close
 * button only from that moment, and onHidden() passes the result to AdmobManager.
 */
#include "game/platform/services/AdvertCard.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/platform/LanguageText.h"
#include "game/platform/services/ServiceUi.h"

namespace canopy {

using namespace ServiceUi;

AdvertCard& AdvertCard::open(engine::GameObject& host, AdmobManager::Kind kind, double seconds) {
    auto& root = canvas(host, "AdvertCard", 900);
    auto& card = root.addComponent<AdvertCard>();
    card.kind_ = kind;
    card.seconds_ = card.secondsLeft_ = seconds;
    card.shownAt_ = engine::Time::realtime();
    card.build();
    card.show();
    return card;
}

void AdvertCard::build() {
    const bool rewarded = kind_ == AdmobManager::Kind::Rewarded;
    // The backdrop takes every touch, so nothing behind the card can be pressed.
    image(fill(gameObject(), "Backdrop"), "", {0.05f, 0.09f, 0.05f, 0.92f});
    auto& panel = node(gameObject(), "Card", {0, 0}, {920, 540});
    image(panel, "Sprites/UI/panel");
    label(node(panel, "Title", {0, 190}, {760, 70}), LanguageText::get(rewarded ? "advert.rewarded" : "advert.title"),
          48);
    label(node(panel, "Body", {0, 40}, {780, 180}), LanguageText::get("advert.body"), 28);
    countdown_ = &label(node(panel, "Countdown", {0, -150}, {760, 60}), "", 34, {0.15f, 0.42f, 0.12f, 1});
    auto& close = node(panel, "CloseButton", {410, 220}, {88, 88});
    bindButton(button(close, "Sprites/UI/btn_close"), 0);
    closeButton_ = &close;
    canClose_ = !rewarded;
    close.setActive(canClose_);
    // Fills the countdown label, which was created empty, before the card is first shown.
    whileShown();
}

void AdvertCard::whileShown() {
    // Nothing behind the card hears the back key while it is up.
    if (!canClose_) engine::Input::takeBackKey();
    // Only a rewarded card sets completed_, so its "ready" text stays put from here on.
    if (completed_) return;
    // Measured from the start time rather than summed per call, so a long gap between calls cannot
    // stretch the countdown.
    secondsLeft_ = std::max(0.0, seconds_ - (engine::Time::realtime() - shownAt_));
    // Rounded up: 4.2 seconds left reads 5, and 0 appears only once the time has run out.
    const std::string n = std::to_string(static_cast<int>(std::ceil(secondsLeft_)));
    if (kind_ == AdmobManager::Kind::Interstitial) {
        if (countdown_) countdown_->text = LanguageText::format("advert.closes_in", {n});
        if (secondsLeft_ <= 0) hide();
    } else if (secondsLeft_ > 0) {
        if (countdown_) countdown_->text = LanguageText::format("advert.reward_in", {n});
    } else {
        completed_ = canClose_ = true;
        if (countdown_) countdown_->text = LanguageText::get("advert.reward_ready");
        if (closeButton_) closeButton_->setActive(true);
    }
}

void AdvertCard::btnCallback(int number) {
    if (number == 0 && canClose_) hide();
}

void AdvertCard::onClosed() { engine::SceneManager::destroy(gameObject()); }

// completed_ is true only for a rewarded card whose countdown ended; an interstitial reports false
// however it closed.
void AdvertCard::onHidden() {
    if (AdmobManager* ads = AdmobManager::existing()) ads->cardClosed(kind_, completed_);
}

}  // namespace canopy
