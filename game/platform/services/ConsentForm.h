#pragma once
// The consent form of the privacy-consent step: what adverts may use, with accept (0) and
// decline (1; also the back key). It covers the screen above every scene until answered.
#include "engine/core/GameObject.h"
#include "game/ui/PopUp.h"

namespace canopy {

class ConsentForm : public PopUp {
public:
    static constexpr const char* kOwner = "ConsentForm";
    static ConsentForm& open(engine::GameObject& host);

    std::string_view popupName() const override { return kOwner; }
    void btnCallback(int number) override;

protected:
    bool routerShowsThis() const override { return true; }
    int backKeyButton() const override { return 1; }
    void onHidden() override;
    void onClosed() override;

private:
    void build();
    int answer_ = -1;
};

}  // namespace canopy
