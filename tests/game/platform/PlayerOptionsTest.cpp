// The options every player may need are kept in the settings file and come back at the next
// start; choosing a key another action has swaps the two.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "../TestWorld.h"
#include "engine/core/SettingsStore.h"
#include "engine/input/Input.h"
#include "engine/ui/ScalesWithInterface.h"
#include "game/platform/PlayerOptions.h"

namespace canopy::testing {
namespace {

using engine::Input;
using engine::KeyAction;

class PlayerOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = openTestWorld("canopy-options-"); }
    void TearDown() override {
        engine::SettingsStore::reload();
        PlayerOptions::apply();
        closeTestWorld(dir_);
    }
    // As a new start reads them: the store from its file, then the options from the store.
    static void restart() {
        engine::SettingsStore::reload();
        for (int a = 0; a < engine::kKeyActionCount; ++a)
            Input::setKeyBinding(static_cast<KeyAction>(a), Input::defaultKeyBinding(static_cast<KeyAction>(a)));
        engine::ScalesWithInterface::setFactor(1);
        PlayerOptions::apply();
    }
    std::filesystem::path dir_;
};

TEST_F(PlayerOptionsTest, EachChoiceSurvivesARestart) {
    restart();
    EXPECT_EQ(PlayerOptions::interfaceScale(), 100);
    EXPECT_FALSE(PlayerOptions::reducedMotion());
    EXPECT_FALSE(PlayerOptions::markers());
    EXPECT_EQ(Input::keyBinding(KeyAction::Pause), SDL_SCANCODE_P);

    PlayerOptions::setInterfaceScale(150);
    PlayerOptions::setReducedMotion(true);
    PlayerOptions::setMarkers(true);
    PlayerOptions::setKey(KeyAction::Skip, SDL_SCANCODE_RETURN);
    PlayerOptions::setKey(KeyAction::FullScreen, SDL_SCANCODE_F);
    EXPECT_EQ(engine::ScalesWithInterface::factor(), 1.5f) << "at once";
    restart();
    EXPECT_EQ(PlayerOptions::interfaceScale(), 150);
    EXPECT_EQ(engine::ScalesWithInterface::factor(), 1.5f);
    EXPECT_TRUE(PlayerOptions::reducedMotion());
    EXPECT_TRUE(PlayerOptions::markers());
    EXPECT_EQ(Input::keyBinding(KeyAction::Skip), SDL_SCANCODE_RETURN);
    EXPECT_EQ(Input::keyBinding(KeyAction::FullScreen), SDL_SCANCODE_F);
    EXPECT_EQ(Input::keyBinding(KeyAction::Back), SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(engine::SettingsStore::getString(PlayerOptions::keyKey(KeyAction::Skip)), "Return")
        << "kept by name, as a player would read the file";

    // Sizes between the three offered come to the nearest; a key name no keyboard has is left.
    engine::SettingsStore::setInt(PlayerOptions::kScaleKey, 131);
    engine::SettingsStore::setString(PlayerOptions::keyKey(KeyAction::Pause), "NoSuchKey");
    engine::SettingsStore::save();
    restart();
    EXPECT_EQ(PlayerOptions::interfaceScale(), 125);
    EXPECT_EQ(Input::keyBinding(KeyAction::Pause), SDL_SCANCODE_P);
}

TEST_F(PlayerOptionsTest, AKeyAnswersOneActionAndPressingItAsksForIt) {
    restart();
    // Back takes the pause key: pause gets back's old key.
    PlayerOptions::setKey(KeyAction::Back, SDL_SCANCODE_P);
    EXPECT_EQ(Input::keyBinding(KeyAction::Back), SDL_SCANCODE_P);
    EXPECT_EQ(Input::keyBinding(KeyAction::Pause), SDL_SCANCODE_ESCAPE);
    restart();
    EXPECT_EQ(Input::keyBinding(KeyAction::Back), SDL_SCANCODE_P);
    EXPECT_EQ(Input::keyBinding(KeyAction::Pause), SDL_SCANCODE_ESCAPE);

    struct Case {
        SDL_Scancode key;
        SDL_Keymod mod;
        bool back, pause, fullScreen;
    } cases[] = {
        {SDL_SCANCODE_P, KMOD_NONE, true, false, false},
        {SDL_SCANCODE_ESCAPE, KMOD_NONE, false, true, false},
        {SDL_SCANCODE_AC_BACK, KMOD_NONE, true, false, false},  // the phone's back key always
        {SDL_SCANCODE_F11, KMOD_NONE, false, false, true},
        {SDL_SCANCODE_RETURN, KMOD_LALT, false, false, true},  // and Alt+Enter
        {SDL_SCANCODE_RETURN, KMOD_NONE, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.key));
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = c.key;
        e.key.keysym.mod = static_cast<Uint16>(c.mod);
        Input::beginFrame();
        Input::handleEvent(e);
        EXPECT_EQ(Input::keyActionDown(KeyAction::Back), c.back);
        EXPECT_EQ(Input::keyActionDown(KeyAction::Pause), c.pause);
        EXPECT_EQ(Input::asks(KeyAction::FullScreen, c.key, c.mod), c.fullScreen);
    }

    // While a text field takes typing, a letter given to back types itself; keys that type
    // nothing act as ever.
    PlayerOptions::setKey(KeyAction::Back, SDL_SCANCODE_C);
    for (const bool typing : {true, false}) {
        SCOPED_TRACE(typing ? "typing" : "not typing");
        if (typing) Input::noteTyping();
        Input::beginFrame();
        for (SDL_Scancode key : {SDL_SCANCODE_C, SDL_SCANCODE_ESCAPE}) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.scancode = key;
            Input::handleEvent(e);
        }
        EXPECT_EQ(Input::keyActionDown(KeyAction::Back), !typing);
        EXPECT_TRUE(Input::keyActionDown(KeyAction::Pause));
        EXPECT_TRUE(Input::asks(KeyAction::FullScreen, SDL_SCANCODE_F11, KMOD_NONE));
    }
}

}  // namespace
}  // namespace canopy::testing
