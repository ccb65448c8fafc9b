/*
 * Asks the player to confirm a purchase and passes the answer to InappManager. open() builds the
 * tree on a canvas of its own and shows it. A press reaches btnCallback(), which keeps the choice
 * in answer_ and hides the dialog; onHidden() then reads answer_ to confirm or cancel. onClosed()
 * destroys the canvas object, and this component with it.
 */
#include "game/platform/services/StoreDialog.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/platform/LanguageText.h"
#include "game/platform/services/InappManager.h"
#include "game/platform/services/ServiceUi.h"

namespace canopy {

using namespace ServiceUi;

StoreDialog& StoreDialog::open(engine::GameObject& host, int gold, const std::string& price) {
    auto& root = canvas(host, "StoreDialog", 860);
    auto& dialog = root.addComponent<StoreDialog>();
    dialog.build(gold, price);
    dialog.show();
    return dialog;
}

void StoreDialog::build(int gold, const std::string& price) {
    image(fill(gameObject(), "Backdrop"), "", {0, 0, 0, 0.6f});
    auto& panel = node(gameObject(), "Panel", {0, 0}, {760, 480});
    image(panel, "Sprites/UI/panel");
    tweenTarget = panel.getComponent<engine::RectTransform>();
    label(node(panel, "Title", {0, 170}, {640, 64}), LanguageText::get("store.title"), 44);
    image(node(panel, "Gold", {0, 75}, {96, 96}), "Sprites/UI/gold").raycastTarget = false;
    label(node(panel, "Question", {0, -15}, {660, 60}),
          LanguageText::format("store.question", {std::to_string(gold), price}), 36);
    label(node(panel, "Note", {0, -75}, {660, 44}), LanguageText::get("store.note"), 22);
    auto& buy = node(panel, "BuyButton", {-150, -165}, {260, 90});
    // The number bound here is the one btnCallback() receives, so it has to agree with
    // backKeyButton() and with the test in onHidden().
    bindButton(button(buy, "Sprites/UI/btn_wide"), 0);
    buttonLabel(buy, LanguageText::get("store.buy"), 32);
    auto& cancel = node(panel, "CancelButton", {150, -165}, {260, 90});
    bindButton(button(cancel, "Sprites/UI/btn_wide"), 1);
    buttonLabel(cancel, LanguageText::get("store.cancel"), 32);
}

void StoreDialog::btnCallback(int number) {
    // Only the first answer counts: answer_ leaves -1 once, so a second press or the back key
    // during hiding cannot turn a purchase into a cancellation.
    if (answer_ >= 0 || (number != 0 && number != 1)) return;
    answer_ = number;
    offButtons();
    hide();
}

void StoreDialog::onClosed() { engine::SceneManager::destroy(gameObject()); }

void StoreDialog::onHidden() {
    InappManager* store = InappManager::existing();
    if (!store) return;
    // A dialog hidden without any answer still has -1 here and cancels; only an explicit 0 buys.
    if (answer_ == 0)
        store->confirmPurchase();
    else
        store->cancelPurchase();
}

}  // namespace canopy
