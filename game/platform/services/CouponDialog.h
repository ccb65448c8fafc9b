#pragma once
// The coupon code entry: a text field (selected when the dialog opens; Return redeems), a
// line that says why the last code did not work, and redeem (0) and close (1; also the back
// key). A redeemed code closes the dialog; the game then shows what it brought.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/ui/PopUp.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace canopy {

class CouponDialog : public PopUp {
public:
    static constexpr const char* kOwner = "CouponDialog";
    static constexpr int kMaxCodeLength = 32;
    static CouponDialog& open(engine::GameObject& host);

    std::string_view popupName() const override { return kOwner; }
    void btnCallback(int number) override;
    // The line under the field ("This code is not valid."), "" before any try.
    std::string message() const;

protected:
    bool routerShowsThis() const override { return true; }
    int backKeyButton() const override { return 1; }
    void onShown() override;
    void onHidden() override;
    void onClosed() override;

private:
    void build();
    void redeem();
    engine::Ref<engine::InputField> field_;
    engine::Ref<engine::Text> message_;
    bool done_ = false;
};

}  // namespace canopy
