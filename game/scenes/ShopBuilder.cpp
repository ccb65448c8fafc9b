/*
 * Builds the shop pop-up: a panel with a gold counter, two tabs, a page of items, a page of gold
 * packs and a close button. Buttons are bound to the ShopPopUp by number, and the pictures and
 * texts that change later are handed to it as pointers. Items and prices come from
 * ShopPopUp::kOffers and pack sizes from Adapter::kPackGold, so the layout here must agree with
 * the order of those tables. The finished pop-up is returned hidden.
 */
#include "game/scenes/ShopBuilder.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/manager/Adapter.h"
#include "game/platform/ItemIntroduction.h"
#include "game/platform/LanguageText.h"
#include "game/scenes/MenuLook.h"
#include "game/scenes/UiBuilder.h"
#include "game/ui/main/ShopPopUp.h"

namespace canopy {

using engine::GameObject;
using engine::Vec2;

namespace {

// The order is shared: the same index picks the icon, the introduction text, the stock row and,
// for single items, the entry in kOffers.
constexpr const char* kItemIcons[] = {"Sprites/UI/item_earthquake", "Sprites/UI/item_snowstorm",
                                      "Sprites/UI/item_target"};

std::string menuSprite(const std::string& name) { return "Sprites/Menu/" + name; }

// Replaces the first "{0}" of a translated text with the number: "{0} gold" and 500 give "500
// gold". A text without the mark is returned unchanged, so a translation that lacks it loses the
// number but still shows.
std::string withNumber(const std::string& key, int n) {
    std::string s = LanguageText::get(key);
    auto at = s.find("{0}");
    if (at != std::string::npos) s.replace(at, 3, std::to_string(n));
    return s;
}

// A green price button: a coin and the price, or the store's price label.
engine::Button& priceButton(UiBuilder& ui, ShopPopUp& shop, GameObject& parent, Vec2 pos, int number,
                            const std::string& price, bool coin, Vec2 size = {210, 66}) {
    // Both layouts name their text object "Price", and goldPage looks it up by that name. With a
    // coin, the picture takes 18 to 62 and the price 66 to 196, which still fits the 200 units of
    // the narrower item cards.
    GameObject& o = ui.at("BuyButton", parent, pos, size);
    auto& b = ui.button(o, "Sprites/UI/btn_wide");
    if (coin) {
        ui.picture(ui.node("Coin", o, {0, 0.5f}, {18, 4}, {44, 44}), "Sprites/UI/gold");
        leftAligned(ui.text(ui.node("Price", o, {0, 0.5f}, {66, 4}, {130, 44}), price, 30, kCream));
    } else {
        ui.text(ui.at("Price", o, {0, 4}, {190, 44}), price, 30, kCream);
    }
    shop.bindButton(b, number);
    return b;
}

void itemPage(UiBuilder& ui, ShopPopUp& shop, GameObject& panel) {
    GameObject& page = ui.fill("ItemSet", panel);
    // Each page brings its own lit tab, slightly larger than the dim one and in the same place. As
    // the pages are built after the tabs, the lit picture covers the dim tab while its page is
    // showing.
    ui.picture(ui.at("TabOn", page, {-10, 210}, {232, 78}), menuSprite("tab_on"));
    ui.text(ui.at("TabOnLabel", page, {-10, 214}, {200, 50}), LanguageText::get("shop.tab.items"), 32, kInk);
    for (int i = 0; i < 3; ++i) {
        // Offers 0 to 2 are the single items, one card each; the loop below takes offers 3 and 4
        // as bundles of all three. Reordering kOffers would put the wrong icon beside a price.
        const auto& offer = ShopPopUp::kOffers[static_cast<std::size_t>(i)];
        GameObject& card = ui.at("Offer" + std::to_string(offer.button), page,
                                 {-280.0f + 280.0f * static_cast<float>(i), 52}, {250, 232});
        ui.picture(card, menuSprite("offer_card"));
        ui.picture(ui.at("Icon", card, {-24, 62}, {84, 84}), kItemIcons[i]);
        ui.text(ui.at("Count", card, {66, 50}, {90, 46}), std::string("x").append(std::to_string(offer.count)), 36);
        // What the item does, in at most two short lines between the icon and the price.
        engine::Text& about = ui.text(ui.at("About", card, {0, -7}, {230, 50}), ItemIntroduction::text(i), 19);
        about.minSizeFactor = 0.7f;
        priceButton(ui, shop, card, {0, -74}, offer.button, std::to_string(offer.price), true, {200, 60});
    }
    for (int b = 0; b < 2; ++b) {
        const auto& offer = ShopPopUp::kOffers[static_cast<std::size_t>(3 + b)];
        GameObject& card = ui.at("Offer" + std::to_string(offer.button), page,
                                 {-205.0f + 410.0f * static_cast<float>(b), -140}, {395, 132});
        ui.picture(card, menuSprite("bundle_card"));
        // Icons 60 wide at a step of 46 overlap by 14. Their middle one is at -106, the same x as
        // the count below, which applies to each of the three items.
        for (int i = 0; i < 3; ++i)
            ui.picture(ui.at("Icon" + std::to_string(i), card, {-152.0f + 46.0f * static_cast<float>(i), 18}, {60, 60}),
                       kItemIcons[i]);
        ui.text(ui.at("Count", card, {-106, -38}, {170, 34}), withNumber("shop.each", offer.count), 24);
        priceButton(ui, shop, card, {84, 0}, offer.button, std::to_string(offer.price), true);
    }
    GameObject& stock = ui.at("Stock", page, {0, -240}, {640, 50});
    ui.picture(stock, menuSprite("stock_bar"));
    leftAligned(
        ui.text(ui.node("Label", stock, {0, 0.5f}, {20, 0}, {150, 40}), LanguageText::get("shop.you_have"), 24, kInk));
    // Digits are appended from left to right to the list of their item. Item 2 starts at x = 480
    // and its fourth digit ends at 480 + 50 + 60 + 22 = 612, inside the bar's 640.
    ShopPopUp::Slots* slots[] = {&shop.earthQuakeNumbers, &shop.snowStormNumbers, &shop.targetAcquisitionNumbers};
    for (int i = 0; i < 3; ++i) {
        const float x = 180.0f + 150.0f * static_cast<float>(i);
        ui.picture(ui.node("StockIcon" + std::to_string(i), stock, {0, 0.5f}, {x, 0}, {48, 48}), kItemIcons[i]);
        for (int d = 0; d < 4; ++d)
            slots[i]->emplace_back(
                &ui.picture(ui.node("Digit" + std::to_string(i) + std::to_string(d), stock, {0, 0.5f},
                                    {x + 50.0f + 20.0f * static_cast<float>(d), 0}, {22, 30}),
                            "Sprites/UI/Numbers/shop_0"));
    }
    shop.itemSet = &page;
}

void goldPage(UiBuilder& ui, ShopPopUp& shop, GameObject& panel) {
    GameObject& page = ui.fill("TotemSet", panel);
    ui.picture(ui.at("TabOn", page, {230, 210}, {232, 78}), menuSprite("tab_on"));
    ui.text(ui.at("TabOnLabel", page, {230, 214}, {200, 50}), LanguageText::get("shop.tab.gold"), 32, kInk);
    for (int i = 0; i < ShopPopUp::kPackCount; ++i) {
        // Three packs to a row: pack 4 has column 4 % 3 = 1, so x = 0, and falls in the lower row
        // at y = -150.
        GameObject& card = ui.at("Pack" + std::to_string(i), page,
                                 {-280.0f + 280.0f * static_cast<float>(i % 3), i < 3 ? 62.0f : -150.0f}, {250, 200});
        ui.picture(card, menuSprite("offer_card"));
        ui.picture(ui.at("Gold", card, {0, 44}, {140, 94}), menuSprite("pack_" + std::to_string(i)));
        ui.text(ui.at("Amount", card, {0, -16}, {240, 34}), withNumber("shop.pack", Adapter::kPackGold[i]), 28);
        // Packs count down from -10, so pack 4 sends -14; that keeps them apart from the tabs' 1
        // and -1. The price starts empty, and its text object is stored so the shop can fill it
        // in. The lookup is not tested for null, so the name "Price" must stay.
        auto& b = priceButton(ui, shop, card, {0, -64}, -10 - i, "", false);
        shop.purchaseGoldButtons.emplace_back(
            b.gameObject().transform().find("Price")->gameObject().getComponent<engine::Text>());
    }
    shop.totemSet = &page;
}

}  // namespace

ShopPopUp& buildShopPopUp(UiBuilder& ui, GameObject& parent) {
    GameObject& root = ui.fill("ShopPopUp", parent);
    auto& shop = root.addComponent<ShopPopUp>();
    GameObject& panel = ui.at("Panel", root, {0, -10}, {940, 640});
    // The panel takes touches itself, so a tap between its buttons does not fall through to the
    // layer behind.
    touchable(ui.picture(panel, menuSprite("shop_panel")));
    shop.tweenTarget = panel.getComponent<engine::RectTransform>();

    GameObject& title = ui.at("Title", panel, {0, 300}, {380, 96});
    ui.picture(title, menuSprite("ribbon"));
    ui.text(ui.at("Label", title, {0, 8}, {320, 56}), LanguageText::get("shop.title"), 40, kCream);

    GameObject& gold = ui.node("Gold", panel, {0, 1}, {48, -44}, {250, 70});
    ui.picture(gold, menuSprite("counter_gold"));
    ui.picture(ui.node("Coin", gold, {0, 0.5f}, {4, 0}, {58, 58}), "Sprites/UI/gold");
    for (int i = 0; i < 9; ++i)
        shop.goldTotemTextImages.emplace_back(&ui.picture(
            ui.node("Digit" + std::to_string(i), gold, {0, 0.5f}, {58.0f + 20.0f * static_cast<float>(i), 0}, {24, 33}),
            "Sprites/UI/Numbers/score_0"));
    shop.goldPitch = 20;
    shop.goldGap = 8;

    // Makes the dim form of a tab, with its art darkened and its label faded. It is what the
    // player presses to change page: 1 for items, -1 for gold.
    auto tab = [&](const char* name, Vec2 pos, const char* key, int number) {
        GameObject& o = ui.at(name, panel, pos, {220, 70});
        auto& b = ui.button(o, menuSprite("tab_off"));
        if (auto* art = o.getComponent<engine::Image>()) art->color = {0.78f, 0.78f, 0.78f, 1};
        ui.text(ui.at("Label", o, {0, 4}, {200, 50}), LanguageText::get(key), 28, {kCream.r, kCream.g, kCream.b, 0.8f});
        shop.bindButton(b, number);
    };
    tab("ItemTab", {-10, 206}, "shop.tab.items", 1);
    tab("GoldTab", {230, 206}, "shop.tab.gold", -1);
    itemPage(ui, shop, panel);
    goldPage(ui, shop, panel);

    GameObject& close = ui.at("CloseButton", panel, {412, 270}, {96, 96});
    // Offers, packs, tabs and this button share one set of numbers, so a new offer must not use
    // 999, 1, -1 or a pack's number.
    shop.bindButton(ui.button(close, "Sprites/UI/btn_close"), 999);
    root.setActive(false);
    return shop;
}

}  // namespace canopy
