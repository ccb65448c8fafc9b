#pragma once
// The options side panel of the main menu (slides in from the right): music and sound effects
// on and off, the coupon code, the review page, help, sharing, the social pages, privacy
// options where consent applies, and the player's short id and the game's version.
//
// Buttons: 0 music off, 1 music on, 2 effects off, 3 effects on, 4 social page, 5 video
// channel, 6 coupon code, 7 review, 8 help, 9 share, 10 privacy options, 11 the next of the
// shipped languages (the menu comes back in it with this panel open), 12 and up the second
// page's (AccessOptions: interface size, reduced motion, markers, keys, a friend's replay).
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/main/SidePanel.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace canopy {

class AccessOptions;

class OptionPopUp : public SidePanel {
public:
    engine::Ref<engine::GameObject> bgmOnButton, bgmOffButton, effectOnButton, effectOffButton, gdprButton;
    engine::Ref<engine::Text> uuidText, versionCode;
    engine::Ref<engine::Text> languageName;
    engine::Ref<AccessOptions> access;

    // The codes of the languages the game ships texts for, in the options' order.
    static std::vector<std::string> shippedLanguages();

    std::string_view popupName() const override { return "OptionPopUp"; }
    void btnCallback(int _index) override;

protected:
    int side() const override { return 1; }
    MainManager::MAIN_POP pop() const override { return MainManager::MAIN_POP::SIDE; }
    bool stepsRun() const override;
    void onShown() override;
    void whenHidden() override;
    bool keepsBackKey() const override;

private:
    void showSwitches();
    void nextLanguage();
};

}  // namespace canopy
