#pragma once
// The not-enough-gold notice, over whatever asked for the gold (an item, a continue, the
// shop): go to the shop's gold page, or close and return to what was open before.
#include "engine/core/Object.h"
#include "game/ui/PopUp.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace canopy {

class ItemFailPopUp : public PopUp {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> shopButton;

    std::string_view popupName() const override { return "ItemFailPopUp"; }
    void btnCallback(int number) override;

protected:
    void onShown() override;
    void onHidden() override;
    bool routerShowsThis() const override;
    int backKeyButton() const override { return 1; }
};

}  // namespace canopy
