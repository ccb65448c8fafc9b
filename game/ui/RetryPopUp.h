#pragma once
// The start-over confirmation: play the stage again from the start, or go back to the pause
// menu (also the back key).
#include "engine/core/Object.h"
#include "game/ui/PopUp.h"

namespace engine {
class Text;
}

namespace canopy {

class RetryPopUp : public PopUp {
public:
    engine::Ref<engine::Text> text;

    std::string_view popupName() const override { return "RetryPopUp"; }
    void btnCallback(int number) override;

protected:
    void onShown() override;
    bool routerShowsThis() const override;
    int backKeyButton() const override { return 1; }
};

}  // namespace canopy
