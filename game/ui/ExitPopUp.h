#pragma once
// The leave confirmation. In a stage: leave for the main menu, or stay and go back to the
// pause menu (also the back key). In the main menu: quit the game in order, stay (also the
// back key), or look at more games (button 2).
#include "engine/core/Object.h"
#include "game/ui/PopUp.h"

namespace engine {
class Text;
}

namespace canopy {

class ExitPopUp : public PopUp {
public:
    engine::Ref<engine::Text> text;

    std::string_view popupName() const override { return "ExitPopUp"; }
    void btnCallback(int number) override;

protected:
    void onShown() override;
    bool routerShowsThis() const override;
    int backKeyButton() const override { return 1; }
};

}  // namespace canopy
