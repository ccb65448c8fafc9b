#pragma once
// The store's confirmation: what the pack holds and what it costs, with buy (0) and cancel
// (1; also the back key). The answer goes back to the store.
#include <string>

#include "engine/core/GameObject.h"
#include "game/ui/PopUp.h"

namespace canopy {

class StoreDialog : public PopUp {
public:
    static constexpr const char* kOwner = "StoreDialog";
    // `gold` of the pack (0 when the game gives none) and its price text.
    static StoreDialog& open(engine::GameObject& host, int gold, const std::string& price);

    std::string_view popupName() const override { return kOwner; }
    void btnCallback(int number) override;

protected:
    bool routerShowsThis() const override { return true; }
    int backKeyButton() const override { return 1; }
    void onHidden() override;
    void onClosed() override;

private:
    void build(int gold, const std::string& price);
    int answer_ = -1;
};

}  // namespace canopy
