/*
 * Puts the terms on a card over the menu backdrop and passes the player's answer to AgreeManager
 * once. The scene builder attaches the pop-up, binds its two buttons and then shows it; from there
 * a press or the back key arrives as a button number, which becomes a yes or a no.
 */
#include "game/scenes/AgreeScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/platform/LanguageText.h"
#include "game/platform/services/AgreeManager.h"
#include "game/platform/services/ServiceUi.h"
#include "game/scenes/MenuBackdrop.h"
#include "game/ui/PopUp.h"

namespace canopy {

namespace {

class AgreeScreen : public PopUp {
public:
    std::string_view popupName() const override { return "AgreeScene"; }
    void btnCallback(int number) override {
        // The first valid answer is final, so a quick second press cannot send another. Other
        // numbers are dropped before the flag is set and do not use up the answer.
        if (answered_ || (number != 0 && number != 1)) return;
        answered_ = true;
        offButtons();
        if (AgreeManager* m = AgreeManager::existing()) m->answer(number == 0);
    }

protected:
    bool routerShowsThis() const override { return true; }
    // The back key borrows the refuse button's number, so it follows the same path as a press on
    // it.
    int backKeyButton() const override { return 1; }

private:
    bool answered_ = false;
};

void build(engine::Scene& s) {
    using namespace ServiceUi;
    engine::GameObject& canvas = buildMenuBackdrop(s, 1, "AgreeCanvas");
    engine::GameObject& agreement = fill(canvas, "Agreement");
    auto& screen = agreement.addComponent<AgreeScreen>();
    image(fill(agreement, "Dim"), "", {0, 0, 0, 0.35f});
    auto& panel = node(agreement, "Panel", {0, 0}, {1000, 620});
    image(panel, "Sprites/UI/panel");
    // Only the card is tweened; the dimming picture is its sibling, not its child, and stays out
    // of the movement.
    screen.tweenTarget = panel.getComponent<engine::RectTransform>();
    label(node(panel, "Title", {0, 228}, {660, 66}), LanguageText::get("agree.title"), 46).wrap = false;
    label(node(panel, "Body", {0, 40}, {780, 270}), LanguageText::get("agree.body"), 26);
    auto& agree = node(panel, "AgreeButton", {-200, -215}, {340, 100});
    screen.bindButton(button(agree, "Sprites/UI/btn_wide"), 0);
    buttonLabel(agree, LanguageText::get("agree.agree"), 32);
    auto& refuse = node(panel, "RefuseButton", {200, -215}, {340, 100});
    screen.bindButton(button(refuse, "Sprites/UI/btn_wide"), 1);
    buttonLabel(refuse, LanguageText::get("agree.refuse"), 32);
    // Comes last, when the tween target and both buttons are in place.
    screen.show();
}

}  // namespace

void registerAgreeScene() { engine::SceneManager::registerScene("AgreeScene", build); }

}  // namespace canopy
