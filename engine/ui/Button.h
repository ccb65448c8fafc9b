#pragma once
// A pressable element: a click is a press and release inside it that did not turn into a drag.
// With the sprite-swap transition the target Image shows the sprite of the current state
// (normal, highlighted while hovered, pressed while held inside, selected when it is the
// EventSystem's selection, disabled when not interactable); a state without a sprite shows the
// normal one. The normal sprite is whatever the Image showed when the button last left it, so
// rules that change the Image's sprite directly keep working.
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class ButtonTransition { None, SpriteSwap };
enum class ButtonState { Normal, Highlighted, Pressed, Selected, Disabled };

struct SpriteState {
    Sprite highlighted, pressed, selected, disabled;
};

class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    ButtonTransition transition = ButtonTransition::SpriteSwap;
    SpriteState spriteState;
    Ref<Image> targetGraphic;  // the Image on this object when unset
    UiEvent<> onClick;

    void setInteractable(bool on) {
        interactable = on;
        refresh();
    }
    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    ButtonState state() const;
    // Runs the click actions as a user's click would (when interactable).
    void click();

    bool takesPresses() const override { return true; }
    void onPointerEnter(const PointerEvent&) override;
    void onPointerExit(const PointerEvent&) override;
    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;
    void onPointerClick(const PointerEvent&) override;

    void awake() override;
    void update() override { refresh(); }
    void onDisable() override;
    // Shows the current state's sprite.
    void refresh();

private:
    Image* image() const;
    mutable Ref<Image> ownImage_;  // found once; looked up again only when it is gone
    int hovering_ = 0;
    bool pressed_ = false;
    Sprite normal_;
    Sprite shown_;  // what refresh last put on the Image
    bool haveNormal_ = false;
};

}  // namespace engine
