/*
 * Builds the list of other games as a pop-up that fills a scene of its own. The entries come from
 * ServiceConfig and are copied into the screen, so that button number n opens entry n - 1. Closing
 * goes through MoreManager, which is told once.
 */
#include "game/scenes/MoreGamesScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/platform/LanguageText.h"
#include "game/platform/services/MoreManager.h"
#include "game/platform/services/ServiceConfig.h"
#include "game/platform/services/ServiceUi.h"
#include "game/platform/services/SupportTools.h"
#include "game/scenes/MenuBackdrop.h"
#include "game/ui/PopUp.h"

namespace canopy {

namespace {

class MoreGamesScreen : public PopUp {
public:
    std::string_view popupName() const override { return "MoreGamesScene"; }
    std::vector<MoreGameConfig> games;
    // 0 closes; 1.. open the listed games' pages.
    void btnCallback(int number) override {
        // After closing, every further press is ignored, so a second tap can't report the close
        // twice. Opening a game's page leaves the screen usable, and a number outside the list
        // does nothing.
        if (closed_) return;
        if (number >= 1 && number <= static_cast<int>(games.size())) {
            const auto& g = games[static_cast<std::size_t>(number - 1)];
            SupportTools::openUrl(g.url, g.title);
            return;
        }
        if (number != 0) return;
        closed_ = true;
        offButtons();
        if (MoreManager* m = MoreManager::existing()) m->closed();
    }

protected:
    bool routerShowsThis() const override { return true; }
    // The back key stands for button 0 and so takes the same closing path as the close button.
    int backKeyButton() const override { return 0; }

private:
    bool closed_ = false;
};

void build(engine::Scene& s) {
    using namespace ServiceUi;
    engine::GameObject& canvas = buildMenuBackdrop(s, 2, "MoreGamesCanvas");
    engine::GameObject& list = fill(canvas, "MoreGames");
    auto& screen = list.addComponent<MoreGamesScreen>();
    auto& panel = node(list, "Panel", {0, 0}, {900, 600});
    image(panel, "Sprites/UI/panel");
    screen.tweenTarget = panel.getComponent<engine::RectTransform>();
    label(node(panel, "Title", {0, 225}, {700, 70}), LanguageText::get("more.title"), 46);
    auto& close = node(panel, "CloseButton", {405, 250}, {84, 84});
    screen.bindButton(button(close, "Sprites/UI/btn_close"), 0);
    const auto& games = ServiceConfig::get().moreGames;
    if (games.empty()) label(node(panel, "None", {0, 0}, {760, 120}), LanguageText::get("more.none"), 30);
    float y = 110;
    // Four entries are the most the panel holds: they sit at y = 110, -2, -114 and -226, and the
    // last ends at -274, inside the panel's edge at -300. Further configured games are left out.
    for (std::size_t i = 0; i < games.size() && i < 4; ++i) {
        screen.games.push_back(games[i]);
        auto& entry = node(panel, "Game" + std::to_string(i + 1), {0, y}, {620, 96});
        screen.bindButton(button(entry, "Sprites/UI/btn_wide"), static_cast<int>(i + 1));
        buttonLabel(entry, games[i].title, 30);
        y -= 112;
    }
    // Shown last, once the tween target and the buttons are in place.
    screen.show();
}

}  // namespace

void registerMoreGamesScene() { engine::SceneManager::registerScene(MoreManager::kSceneName, build); }

}  // namespace canopy
