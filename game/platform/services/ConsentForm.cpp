/*
 * Asks one accept-or-decline question and delivers the answer once the form is hidden. build()
 * numbers the buttons 0 and 1, btnCallback() stores the first number pressed and starts hiding,
 * and onHidden() translates it into a yes or no for UmpManager.
 */
#include "game/platform/services/ConsentForm.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/platform/LanguageText.h"
#include "game/platform/services/ServiceUi.h"
#include "game/platform/services/UmpManager.h"

namespace canopy {

using namespace ServiceUi;

ConsentForm& ConsentForm::open(engine::GameObject& host) {
    auto& root = canvas(host, "ConsentForm", 850);
    auto& form = root.addComponent<ConsentForm>();
    form.build();
    form.show();
    return form;
}

void ConsentForm::build() {
    image(fill(gameObject(), "Backdrop"), "", {0, 0, 0, 0.6f});
    auto& panel = node(gameObject(), "Panel", {0, 0}, {960, 600});
    image(panel, "Sprites/UI/panel");
    // The backdrop is a sibling of the panel, so it is not part of the tween target.
    tweenTarget = panel.getComponent<engine::RectTransform>();
    label(node(panel, "Title", {0, 222}, {640, 64}), LanguageText::get("consent.title"), 44).wrap = false;
    label(node(panel, "Body", {0, 40}, {760, 250}), LanguageText::get("consent.body"), 26);
    auto& accept = node(panel, "AcceptButton", {-190, -200}, {330, 96});
    bindButton(button(accept, "Sprites/UI/btn_wide"), 0);
    buttonLabel(accept, LanguageText::get("consent.accept"), 30);
    auto& decline = node(panel, "DeclineButton", {190, -200}, {330, 96});
    bindButton(button(decline, "Sprites/UI/btn_wide"), 1);
    buttonLabel(decline, LanguageText::get("consent.decline"), 30);
}

void ConsentForm::btnCallback(int number) {
    // answer_ is -1 until a choice is made, so a second press while the form is hiding cannot
    // change the first.
    if (answer_ >= 0 || (number != 0 && number != 1)) return;
    answer_ = number;
    offButtons();
    hide();
}

void ConsentForm::onClosed() { engine::SceneManager::destroy(gameObject()); }

// Only button 0 counts as consent; a form hidden with answer_ still at -1 reports a refusal.
void ConsentForm::onHidden() {
    if (UmpManager* ump = UmpManager::existing()) ump->answer(answer_ == 0);
}

}  // namespace canopy
