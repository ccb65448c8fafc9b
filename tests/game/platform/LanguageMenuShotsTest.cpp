// The main menu in every language, drawn through the real SDL backend into an offscreen
// 1280x720 picture (software renderer, no window): each language draws its own mode buttons
// (that strip of the picture differs between languages), asks for no text its files lack, and
// leaves PNGs of the menu and of its shop in <build>/screenshots/ to look at.
#include <SDL.h>

#include <filesystem>
#include <map>

#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/MainScene.h"
#include "game/ui/main/MainManager.h"
#include "tests/game/platform/PlatformFixture.h"

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;

class LanguageMenuShots : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        engine::Screen::setSize(1280, 720);
        engine::RenderSystem::setBackend(std::make_unique<engine::SdlRenderBackend>(renderer_));
        // Layout measures with the fonts that draw, as in a window.
        engine::Text::setMeasureHook(
            [](const std::string& s, float px) { return engine::RenderSystem::backend().measureText(s, px).x; });
    }
    void TearDown() override {
        engine::SceneManager::reset();
        engine::Text::setMeasureHook(nullptr);
        engine::RenderSystem::setBackend(nullptr);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        Util::setLanguageOverride(std::nullopt);
        PlatformFixture::TearDown();
    }
    // The strip of the mode buttons (bottom left), where nothing moves but the texts change.
    std::uint64_t modeButtonsHash() const {
        std::uint64_t h = 1469598103934665603ull;
        for (int y = 620; y < 705; ++y) {
            const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
            for (int x = 0; x < 740 * 4; ++x) h = (h ^ row[x]) * 1099511628211ull;
        }
        return h;
    }
    static void shoot(const fs::path& file) {
        engine::RenderSystem::renderFrame();
        ASSERT_TRUE(engine::RenderSystem::backend().saveScreenshot(file));
        EXPECT_GT(fs::file_size(file), 50000u) << "a whole screen, not an empty frame";
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(LanguageMenuShots, EveryLanguageDrawsItsOwnMainMenu) {
    const fs::path dir = fs::path(CANOPY_BINARY).parent_path() / "screenshots";
    fs::create_directories(dir);
    registerMainScene();
    // The day's gift was taken already, so the menu itself shows.
    profile().setLastContactToDay(MainManager::today());
    std::map<std::uint64_t, std::string> pictures;
    for (const auto& lang : Util::languages()) {
        SCOPED_TRACE(lang.code);
        Util::setLanguageOverride(lang.code);
        profile().setLangugeString();
        engine::SceneManager::loadNow("MainScene");
        frames(20);
        shoot(dir / (std::string("menu-") + lang.code + ".png"));
        const auto [it, fresh] = pictures.emplace(modeButtonsHash(), lang.code);
        EXPECT_TRUE(fresh) << "the mode buttons read as in " << it->second;
        ASSERT_NE(MainManager::getInstance(), nullptr);
        // Each mode's name keeps to the face right of its icon or lock (58 px of the 170 px
        // button), on one line and within the room it has.
        const MainManager& menu = *MainManager::getInstance();
        for (const auto& mode :
             {menu.normalModeButton, menu.hardModeButton, menu.windModeButton, menu.strongModeButton}) {
            const engine::Rect button = mode->getComponent<engine::RectTransform>()->screenRect();
            const engine::Transform* labelObject = mode->transform().find("Label");
            ASSERT_NE(labelObject, nullptr);
            const auto* label = labelObject->gameObject().getComponent<engine::Text>();
            const engine::Rect box = labelObject->gameObject().getComponent<engine::RectTransform>()->screenRect();
            EXPECT_GE(box.x - button.x, 58) << label->text;
            const engine::Text::Layout l = label->layout(box.w, box.h, label->fontSize);
            EXPECT_EQ(l.lines.size(), 1u) << label->text;
            EXPECT_LE(engine::Text::measure(l.lines.front(), l.pixelSize), box.w + 0.5f) << label->text;
        }
        MainManager::getInstance()->openPopup(MainManager::MAIN_POP::SHOP);
        seconds(0.5);
        shoot(dir / (std::string("shop-") + lang.code + ".png"));
    }
    EXPECT_TRUE(engine::Log::errors().empty()) << engine::Log::errors().front();
}

}  // namespace
}  // namespace canopy::testing
