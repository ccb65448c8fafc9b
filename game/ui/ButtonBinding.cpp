/*
 * Joins a button to an action and to an (owner, number) pair it can be looked up by. bind attaches
 * the pair and the click handler; find walks the scenes for a shown match, and usable then tells
 * whether a press at centre would reach that button.
 */
#include "game/ui/ButtonBinding.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PopUp.h"

namespace canopy {

ButtonBinding& ButtonBinding::bind(engine::Button& button, std::string owner, int number,
                                   std::function<void()> action) {
    auto& b = button.gameObject().addComponent<ButtonBinding>();
    b.owner = std::move(owner);
    b.number = number;
    // A click that comes after the binding is gone still runs the action; only the report to
    // clickListener is skipped.
    engine::Ref<ButtonBinding> self(&b);
    button.onClick.add([self, action = std::move(action)] {
        if (clickListener && self) clickListener(self->owner, self->number);
        action();
    });
    return b;
}

ButtonBinding* ButtonBinding::find(std::string_view owner, int number) {
    // The active scene is searched first, so its match wins over a persistent one.
    for (engine::Scene* s : {&engine::SceneManager::active(), &engine::SceneManager::persistent()})
        for (ButtonBinding* b : s->findObjectsOfType<ButtonBinding>())
            if (b->owner == owner && b->number == number && b->shown()) return b;
    return nullptr;
}

engine::Button* ButtonBinding::button() const { return getComponent<engine::Button>(); }

bool ButtonBinding::shown() const {
    if (!isActiveAndEnabled() || !button()) return false;
    return !popup || popup->isShown();
}

engine::Vec2 ButtonBinding::centre() const {
    auto* rect = getComponent<engine::RectTransform>();
    if (!rect) return {};
    engine::Rect r = rect->screenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

bool ButtonBinding::usable() const {
    engine::Button* b = button();
    // shown() has to be tested first: it fails when there is no button, so b is not null after it.
    if (!shown() || !b->isInteractable()) return false;
    if (popup && !popup->isSettled()) return false;
    return engine::EventSystem::pressTargetAt(centre()) == b;
}

}  // namespace canopy
