#pragma once
// The consent form of the privacy-consent step: what adverts may use, with accept and
// decline. It covers the screen above every scene until answered.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace canopy {

class ConsentForm : public engine::Component {
public:
    static constexpr const char* kOwner = "ConsentForm";
    static ConsentForm& open(engine::GameObject& host);
    // 0 accept, 1 decline.
    void btnCallback(int number);

private:
    void build();
    bool answered_ = false;
};

}  // namespace canopy
