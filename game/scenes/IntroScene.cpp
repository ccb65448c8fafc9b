/*
 * Builds the title card and puts Initializer on its canvas, so that building the scene is also
 * what brings the start-up component to life. Meanwhile LoadingDots rewrites the loading line at
 * each update from the base text it was given.
 */
#include "game/scenes/IntroScene.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/platform/Initializer.h"
#include "game/platform/LanguageText.h"
#include "game/platform/services/ServiceUi.h"
#include "game/scenes/MenuBackdrop.h"

namespace canopy {

namespace {

// Three dots that fill one by one while the start-up runs.
class LoadingDots : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    std::string base;
    void update() override {
        if (!text) return;
        // Two steps a second through 0 to 3 dots, so the cycle lasts two seconds: at 3.7 s,
        // fmod(7.4, 4) is 3.4 and three dots show.
        const int n = static_cast<int>(std::fmod(engine::Time::realtime() * 2.0, 4.0));
        text->text = base + std::string(static_cast<std::size_t>(n), '.');
    }
};

void build(engine::Scene& s) {
    using namespace ServiceUi;
    engine::GameObject& canvas = buildMenuBackdrop(s, 0, "IntroCanvas");
    canvas.addComponent<Initializer>();
    label(node(canvas, "Title", {0, 120}, {1000, 140}), LanguageText::get("intro.title"), 110, {0.2f, 0.36f, 0.1f, 1});
    label(node(canvas, "Tagline", {0, 20}, {1000, 60}), LanguageText::get("intro.tagline"), 34, kInk);
    auto& loading = node(canvas, "Loading", {0, -250}, {600, 50});
    auto& dots = loading.addComponent<LoadingDots>();
    dots.text = &label(loading, "", 30, {1, 1, 1, 0.9f});
    dots.base = LanguageText::get("intro.loading");
}

}  // namespace

void registerIntroScene() { engine::SceneManager::registerScene("IntroScene", build); }

}  // namespace canopy
