#pragma once
// The daily gift notice: the menu has already added the day's gold when it opens. Button 0
// (and the back key) closes it.
#include "engine/core/Object.h"
#include "game/ui/PopUp.h"

namespace engine {
class Text;
}

namespace canopy {

class EveryDayPopUp : public PopUp {
public:
    std::string_view popupName() const override { return "EveryDayPopUp"; }
    void btnCallback(int _index) override;
    // The very first visit is welcomed as one, not as a return.
    void setGreeting(bool firstVisit);
    engine::Ref<engine::Text> body;

protected:
    bool routerShowsThis() const override;
    int backKeyButton() const override { return 0; }
};

}  // namespace canopy
