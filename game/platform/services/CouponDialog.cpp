/*
 * Builds a code entry box and hands the typed text to Reward, which decides whether the code is
 * good. The redeem button and the field's submit event both go through btnCallback() to redeem().
 * A granted code hides the dialog, while other outcomes put a message under the field and leave it
 * open for another try. done_ marks that the dialog is on its way out, and onHidden() then tells
 * Reward.
 */
#include "game/platform/services/CouponDialog.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/platform/LanguageText.h"
#include "game/platform/services/Reward.h"
#include "game/platform/services/ServiceUi.h"

namespace canopy {

using namespace ServiceUi;

CouponDialog& CouponDialog::open(engine::GameObject& host) {
    auto& root = canvas(host, "CouponDialog", 860);
    auto& dialog = root.addComponent<CouponDialog>();
    dialog.build();
    dialog.show();
    return dialog;
}

void CouponDialog::build() {
    image(fill(gameObject(), "Backdrop"), "", {0, 0, 0, 0.6f});
    auto& panel = node(gameObject(), "Panel", {0, 0}, {800, 500});
    image(panel, "Sprites/UI/panel");
    tweenTarget = panel.getComponent<engine::RectTransform>();
    label(node(panel, "Title", {0, 180}, {640, 64}), LanguageText::get("coupon.title"), 44);

    auto& box = node(panel, "CodeField", {0, 60}, {600, 84});
    // The ink-coloured box shows as a border around the white inner image: 600x84 against 588x72
    // leaves 6 units on each side.
    image(box, "", kInk);
    // The inner image covers most of the box, so it must let touches through to the box that
    // carries the input field.
    image(node(box, "Inner", {0, 0}, {588, 72}), "", {1, 1, 1, 1}).raycastTarget = false;
    auto& field = box.addComponent<engine::InputField>();
    field.characterLimit = kMaxCodeLength;
    auto& shown = label(node(box, "Text", {0, 0}, {560, 72}), "", 34);
    shown.alignment = engine::TextAlign::Left;
    // One line, as the box is: a long code scrolls to its end instead of wrapping.
    shown.wrap = false;
    shown.shrinkToFit = false;
    shown.cutAtBox = true;
    field.textComponent = &shown;
    auto& hint = label(node(box, "Placeholder", {0, 0}, {560, 72}), LanguageText::get("coupon.hint"), 30,
                       {0.45f, 0.38f, 0.3f, 1});
    hint.alignment = engine::TextAlign::Left;
    field.placeholder = &hint;
    // Submitting takes the same route as the redeem button, so the done_ check covers both.
    field.onSubmit.add([this](const std::string&) { btnCallback(0); });
    field_ = &field;

    message_ = &label(node(panel, "Message", {0, -40}, {680, 50}), "", 26, {0.6f, 0.12f, 0.08f, 1});
    auto& redeem = node(panel, "RedeemButton", {-150, -160}, {260, 90});
    bindButton(button(redeem, "Sprites/UI/btn_wide"), 0);
    buttonLabel(redeem, LanguageText::get("coupon.redeem"), 32);
    auto& close = node(panel, "CloseButton", {150, -160}, {260, 90});
    bindButton(button(close, "Sprites/UI/btn_wide"), 1);
    buttonLabel(close, LanguageText::get("coupon.close"), 32);
}

// Activation waits until the dialog is shown, so the player can type without first selecting the
// field.
void CouponDialog::onShown() {
    if (field_) field_->activate();
}

std::string CouponDialog::message() const { return message_ ? message_->text : ""; }

void CouponDialog::btnCallback(int number) {
    // Once a code was granted or close was pressed, further presses are ignored; otherwise a press
    // during hiding could redeem again.
    if (done_) return;
    if (number == 0)
        redeem();
    else if (number == 1) {
        done_ = true;
        hide();
    }
}

void CouponDialog::redeem() {
    Reward* reward = Reward::existing();
    // With no Reward service there is nobody to ask, so the dialog stays open and unchanged.
    if (!reward || !field_) return;
    const Reward::Result r = reward->redeem(field_->text);
    // Starts as the text for an unknown code, which is why the Unknown case below has nothing to
    // set.
    const char* key = "coupon.unknown";
    switch (r.outcome) {
        case Reward::Outcome::Granted:
            // The game shows what the code brought (the menu's reward notice).
            done_ = true;
            hide();
            return;
        case Reward::Outcome::Empty:
            key = "coupon.empty";
            break;
        case Reward::Outcome::AlreadyUsed:
            key = "coupon.used";
            break;
        case Reward::Outcome::NotKept:
            key = "coupon.not_kept";
            break;
        case Reward::Outcome::Unknown:
            break;
    }
    if (message_) message_->text = LanguageText::get(key);
    // The typed code is not cleared here, and the field is made active again so that it can be
    // corrected.
    field_->activate();
}

void CouponDialog::onClosed() { engine::SceneManager::destroy(gameObject()); }

// Runs for a granted code and for a plain close alike, so Reward learns of both.
void CouponDialog::onHidden() {
    if (Reward* reward = Reward::existing()) reward->close();
}

}  // namespace canopy
