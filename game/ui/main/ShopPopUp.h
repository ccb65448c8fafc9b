#pragma once
// The shop, in the stage scene and in the main menu: the item page sells the three items for
// gold, the gold page offers six gold packs bought through the platform store (sent on the
// message bus; the gold arrives when the store delivers). It always opens on the gold page.
//
// Buttons: -1 gold page, 1 item page, -10 to -15 gold packs 0 to 5, 11 to 15 the item offers,
// 999 close (also the back key while its router shows the shop).
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/manager/Enums.h"
#include "game/ui/PopUp.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace canopy {

class ShopPopUp : public PopUp {
public:
    using Slots = std::vector<engine::Ref<engine::Image>>;

    struct Offer {
        int button;
        int price;
        int count;                  // items received of each kind
        std::array<bool, 3> items;  // which items, in ITEM order
    };
    // The item offers: three of one item, or a bundle of each.
    static constexpr std::array<Offer, 5> kOffers{{
        {11, 450, 3, {true, false, false}},
        {13, 600, 3, {false, true, false}},
        {15, 900, 3, {false, false, true}},
        {12, 6500, 12, {true, true, true}},
        {14, 13000, 25, {true, true, true}},
    }};
    static constexpr int kPackCount = 6;
    static constexpr int kMaxStockShown = 999;

    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::GameObject> itemSet;
    engine::Ref<engine::GameObject> totemSet;
    Slots earthQuakeNumbers, snowStormNumbers, targetAcquisitionNumbers;
    Slots goldTotemTextImages;
    std::vector<engine::Ref<engine::Text>> purchaseGoldButtons;
    int blindSortingIndex = 0;
    // Grouping of the gold counter's digits.
    float goldPitch = 30, goldGap = 12;

    std::string_view popupName() const override { return "ShopPopUp"; }
    void btnCallback(int _number) override;

    void changeGoldTotemImageText(int _number);
    void changeEarthQuakeImageText(int _number);
    void changeSnowStormImageText(int _number);
    void changeTargetAcquisitionImageText(int _number);

    bool isItemPage() const;
    void start() override;

protected:
    void onShown() override;
    void onHidden() override;
    bool routerShowsThis() const override;
    int backKeyButton() const override { return 999; }

private:
    void refresh();
    void showPage(bool items);
    void buy(const Offer& offer);
};

}  // namespace canopy
