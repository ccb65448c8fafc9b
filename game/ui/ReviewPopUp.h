#pragma once
// The store-review request after an early clear: review now, or later (also the back key);
// either way the result follows.
#include "engine/core/Object.h"
#include "game/ui/PopUp.h"

namespace engine {
class Text;
}

namespace canopy {

class ReviewPopUp : public PopUp {
public:
    engine::Ref<engine::Text> title, body;

    std::string_view popupName() const override { return "ReviewPopUp"; }
    void btnCallback(int number) override;

protected:
    void onShown() override;
    void onHidden() override;
    bool routerShowsThis() const override;
    int backKeyButton() const override { return 1; }
};

}  // namespace canopy
