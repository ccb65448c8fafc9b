/*
 * Pointer callbacks update a hover count and a pressed flag, state() derives the button's state
 * from them, and refresh() puts the matching sprite on the Image. Because update() also refreshes,
 * changes made without a callback, such as a new selection or a direct write to interactable, show
 * up on the next update.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

Image* Button::image() const {
    if (targetGraphic) return targetGraphic.get();
    if (!ownImage_) ownImage_ = getComponent<Image>();
    return ownImage_.get();
}

void Button::awake() { refresh(); }

// The order of the tests sets the priority: a selected button that is hovered reports Highlighted.
// A press dragged outside stops reporting Pressed but keeps its flag, so moving back in shows it
// again.
ButtonState Button::state() const {
    if (!interactable) return ButtonState::Disabled;
    if (pressed_ && hovering_ > 0) return ButtonState::Pressed;
    if (hovering_ > 0) return ButtonState::Highlighted;
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
        return ButtonState::Selected;
    return ButtonState::Normal;
}

void Button::refresh() {
    Image* img = image();
    if (!img) return;
    // A sprite someone else put on the Image becomes the new normal one.
    if (!haveNormal_ || !(img->sprite == shown_) || img->sprite.name != shown_.name) {
        normal_ = img->sprite;
        haveNormal_ = true;
    }
    const Sprite* want = &normal_;
    if (transition == ButtonTransition::SpriteSwap) {
        const Sprite* s = nullptr;
        switch (state()) {
            case ButtonState::Highlighted:
                s = &spriteState.highlighted;
                break;
            case ButtonState::Pressed:
                s = &spriteState.pressed;
                break;
            case ButtonState::Selected:
                s = &spriteState.selected;
                break;
            case ButtonState::Disabled:
                s = &spriteState.disabled;
                break;
            case ButtonState::Normal:
                break;
        }
        if (s && *s) want = s;
    }
    // Buttons refresh every frame; most frames change nothing and copy nothing.
    auto same = [](const Sprite& a, const Sprite& b) { return a == b && a.name == b.name; };
    if (!same(img->sprite, *want)) img->sprite = *want;
    // This has to match what the Image now holds, or the next refresh would take the button's own
    // highlighted sprite for a new normal one.
    if (!same(shown_, *want)) shown_ = *want;
}

void Button::click() {
    if (isInteractable()) onClick.invoke();
}

void Button::onPointerEnter(const PointerEvent&) {
    ++hovering_;
    refresh();
}

void Button::onPointerExit(const PointerEvent&) {
    // onDisable zeroes the count, so an exit arriving afterwards must not take it below zero.
    if (hovering_ > 0) --hovering_;
    refresh();
}

void Button::onPointerDown(const PointerEvent&) {
    if (!isInteractable()) return;
    pressed_ = true;
    refresh();
}

// Unlike onPointerDown, this does not check isInteractable(), so a button turned off while held
// still drops its press.
void Button::onPointerUp(const PointerEvent&) {
    pressed_ = false;
    refresh();
}

void Button::onPointerClick(const PointerEvent&) { click(); }

void Button::onDisable() {
    hovering_ = 0;
    pressed_ = false;
    refresh();
}

}  // namespace engine
