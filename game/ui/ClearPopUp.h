#pragma once
// The clear/fail banner: shown for 1.5 s of real time at the end of a stage (the clear picture
// only after a clear), then it opens the review request, the result or the continue offer.
#include "engine/core/Object.h"
#include "game/ui/PopUp.h"

namespace canopy {

class ClearPopUp : public PopUp {
public:
    engine::Ref<engine::GameObject> clearImage, failImage;
    bool isClear = false;

    std::string_view popupName() const override { return "ClearPopUp"; }
    void btnCallback(int) override {}

protected:
    void onShown() override;
    void onHidden() override;
    bool routerShowsThis() const override;

private:
    engine::Sequence banner();
};

}  // namespace canopy
