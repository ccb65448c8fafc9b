#include "game/scenes/AgreeScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/platform/LanguageText.h"
#include "game/platform/services/AgreeManager.h"
#include "game/platform/services/ServiceUi.h"
#include "game/scenes/MenuBackdrop.h"

namespace canopy {

namespace {

class AgreeScreen : public engine::Component {
public:
    void update() override {
        if (engine::Input::backKeyDown()) btnCallback(1);
    }
    void btnCallback(int number) {
        if (answered_ || (number != 0 && number != 1)) return;
        answered_ = true;
        if (AgreeManager* m = AgreeManager::existing()) m->answer(number == 0);
    }

private:
    bool answered_ = false;
};

void build(engine::Scene& s) {
    using namespace ServiceUi;
    engine::GameObject& canvas = buildMenuBackdrop(s, "bg1", "AgreeCanvas");
    auto& screen = canvas.addComponent<AgreeScreen>();
    image(fill(canvas, "Dim"), "", {0, 0, 0, 0.35f});
    auto& panel = node(canvas, "Panel", {0, 0}, {1000, 620});
    image(panel, "Sprites/UI/panel");
    label(node(panel, "Title", {0, 230}, {860, 70}), LanguageText::get("agree.title"), 46);
    label(node(panel, "Body", {0, 40}, {860, 280}), LanguageText::get("agree.body"), 26);
    auto& agree = node(panel, "AgreeButton", {-200, -215}, {340, 100});
    button(agree, "Sprites/UI/btn_wide").onClick.add([&screen] { screen.btnCallback(0); });
    label(fill(agree, "Label"), LanguageText::get("agree.agree"), 32, kPaper);
    auto& refuse = node(panel, "RefuseButton", {200, -215}, {340, 100});
    button(refuse, "Sprites/UI/btn_wide").onClick.add([&screen] { screen.btnCallback(1); });
    label(fill(refuse, "Label"), LanguageText::get("agree.refuse"), 32, kPaper);
}

}  // namespace

void registerAgreeScene() { engine::SceneManager::registerScene("AgreeScene", build); }

}  // namespace canopy
