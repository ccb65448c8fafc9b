#pragma once
// The pause menu: music and sound switches, leave (through the exit confirmation), start over
// (through the retry confirmation) and resume. The back key resumes.
#include "engine/core/Object.h"
#include "game/ui/PopUp.h"

namespace canopy {

class PausePopUp : public PopUp {
public:
    engine::Ref<engine::GameObject> bgmOnButton, bgmOffButton, effectOnButton, effectOffButton;

    std::string_view popupName() const override { return "PausePopUp"; }
    void btnCallback(int number) override;

protected:
    void onShown() override;
    // The back key resumes whenever the pause menu shows.
    bool routerShowsThis() const override { return true; }
    int backKeyButton() const override { return 4; }

private:
    void showSwitches();
};

}  // namespace canopy
