#pragma once
// The options panel's second page (AccessOptions): built over the first, inside the panel.
namespace engine {
class GameObject;
}

namespace canopy {

struct UiBuilder;
class OptionPopUp;
class AccessOptions;

AccessOptions& buildAccessPage(UiBuilder& ui, engine::GameObject& panelRoot, OptionPopUp& panel);

}  // namespace canopy
