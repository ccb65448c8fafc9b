#pragma once
// The games-services side panel of the main menu (slides in from the left): sign in, and the
// achievements and leaderboards screens of the games service.
//
// Buttons: 0 sign in, 2 achievements, 3 leaderboards.
#include <array>

#include "engine/core/Object.h"
#include "game/ui/main/SidePanel.h"

namespace engine {
class GameObject;
}

namespace canopy {

class GameCenterPopUp : public SidePanel {
public:
    engine::Ref<engine::GameObject> signInButton, signOutButton;
    std::array<engine::Ref<engine::GameObject>, 2> gameCenterImage{};

    std::string_view popupName() const override { return "GameCenterPopUp"; }
    void btnCallback(int _index) override;

    // The profile calls these when the sign-in state changes while the panel is open.
    void signInButtonOn();
    void signOutButtonOn();

protected:
    int side() const override { return -1; }
    MainManager::MAIN_POP pop() const override { return MainManager::MAIN_POP::GAMECENTER; }
    void onShown() override;
    void whenHidden() override;

private:
    void hideMediumAdvert();
    bool isAdmobHide = false;
};

}  // namespace canopy
