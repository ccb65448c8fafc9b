#pragma once
// Dresses a rewarded-advert button with its language-specific pictures: `name` for the normal,
// highlighted, pressed and selected looks and `name` + "_off" for the disabled one, looked up
// through GameManager::getLangugeFileName (English when the language has none). A picture
// that does not exist leaves the button's look as it was.
#include <string>

namespace engine {
class Button;
}

namespace canopy {

void dressAdvertButton(engine::Button& button, const std::string& name);

}  // namespace canopy
