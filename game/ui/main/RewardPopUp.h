#pragma once
// The coupon reward notice, over the options panel: the message bus opens it after crediting
// a coupon's gold and then calls setting() with the amount. Button 0 (and the back key) goes
// back to the options panel.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/PopUp.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace canopy {

class RewardPopUp : public PopUp {
public:
    engine::Ref<engine::GameObject> failSet, clearSet;
    std::vector<engine::Ref<engine::Image>> rewardTotemTextImages;  // 6 slots

    std::string_view popupName() const override { return "RewardPopUp"; }
    void btnCallback(int _index) override;
    void setting(const std::string& _value);

protected:
    void onShown() override;
    void onHidden() override;
    bool routerShowsThis() const override;
    int backKeyButton() const override { return 0; }
};

}  // namespace canopy
