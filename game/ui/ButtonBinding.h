#pragma once
// Ties an interface button to its owner's callback number ("ResultPopUP", 3), so scripts and
// tests find a button by what it does, never by its art, and press it through the real
// pointer path at its centre. The binding also runs the action when the button is clicked.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vec.h"

namespace engine {
class Button;
}

namespace canopy {

class PopUp;

class ButtonBinding : public engine::Component {
public:
    std::string owner;
    int number = 0;
    // Set when the owner is a pop-up: its buttons take presses only once it has opened.
    engine::Ref<PopUp> popup;

    // Adds the binding to the button's object and `action` to its clicks.
    static ButtonBinding& bind(engine::Button& button, std::string owner, int number, std::function<void()> action);
    // Told of every click of a bound button, just before its action runs (the replay
    // recorder); none when unset.
    static inline std::function<void(const std::string& owner, int number)> clickListener;
    // The shown button bound to (owner, number) in the loaded scenes (several may share a
    // number, such as the retry buttons of two button sets; only one of them shows), or null.
    static ButtonBinding* find(std::string_view owner, int number);

    engine::Button* button() const;
    // On an active object and, for a pop-up's button, the pop-up is not closing.
    bool shown() const;
    // A press now would click it: interactable, its pop-up settled, and nothing covers its
    // centre.
    bool usable() const;
    // The window pixel at its centre (origin bottom-left).
    engine::Vec2 centre() const;
};

}  // namespace canopy
