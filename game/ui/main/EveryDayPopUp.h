#pragma once
// The daily gift notice: the menu has already added the day's gold when it opens. Button 0
// (and the back key) closes it.
#include "game/ui/PopUp.h"

namespace canopy {

class EveryDayPopUp : public PopUp {
public:
    std::string_view popupName() const override { return "EveryDayPopUp"; }
    void btnCallback(int _index) override;

protected:
    bool routerShowsThis() const override;
    int backKeyButton() const override { return 0; }
};

}  // namespace canopy
