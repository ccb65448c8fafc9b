#include "game/scenes/MoreGamesScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/platform/LanguageText.h"
#include "game/platform/services/MoreManager.h"
#include "game/platform/services/ServiceConfig.h"
#include "game/platform/services/ServiceUi.h"
#include "game/platform/services/SupportTools.h"
#include "game/scenes/MenuBackdrop.h"

namespace canopy {

namespace {

class MoreGamesScreen : public engine::Component {
public:
    void update() override {
        if (engine::Input::backKeyDown()) btnCallback(0);
    }
    void btnCallback(int number) {
        if (number != 0 || closed_) return;
        closed_ = true;
        if (MoreManager* m = MoreManager::existing()) m->closed();
    }

private:
    bool closed_ = false;
};

void build(engine::Scene& s) {
    using namespace ServiceUi;
    engine::GameObject& canvas = buildMenuBackdrop(s, "bg2", "MoreGamesCanvas");
    auto& screen = canvas.addComponent<MoreGamesScreen>();
    auto& panel = node(canvas, "Panel", {0, 0}, {900, 600});
    image(panel, "Sprites/UI/panel");
    label(node(panel, "Title", {0, 225}, {700, 70}), LanguageText::get("more.title"), 46);
    auto& close = node(panel, "CloseButton", {405, 250}, {84, 84});
    button(close, "Sprites/UI/btn_close").onClick.add([&screen] { screen.btnCallback(0); });
    const auto& games = ServiceConfig::get().moreGames;
    if (games.empty()) label(node(panel, "None", {0, 0}, {760, 120}), LanguageText::get("more.none"), 30);
    float y = 110;
    for (std::size_t i = 0; i < games.size() && i < 4; ++i) {
        auto& entry = node(panel, "Game" + std::to_string(i), {0, y}, {620, 96});
        const std::string url = games[i].url, title = games[i].title;
        button(entry, "Sprites/UI/btn_wide").onClick.add([url, title] { SupportTools::openUrl(url, title); });
        label(fill(entry, "Label"), title, 30, kPaper);
        y -= 112;
    }
}

}  // namespace

void registerMoreGamesScene() { engine::SceneManager::registerScene(MoreManager::kSceneName, build); }

}  // namespace canopy
