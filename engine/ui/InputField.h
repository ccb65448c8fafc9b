#pragma once
// A one-line text field. Pressing it (or activate()) makes it the EventSystem's selected
// object; while selected it takes the frame's typed text, Backspace and Return from Input
// and shows a blinking caret. Characters below U+0020 are never taken; characterLimit (in
// code points, 0 for none) caps the text. The placeholder shows while the text is empty.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Component, public PointerHandler {
public:
    std::string text;
    int characterLimit = 0;
    // Shows only the last this many code points of a longer text, after "…" (0: all of it).
    int shownTail = 0;
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onSubmit;

    bool isFocused() const;
    // Selects the field, as a press on it would.
    void activate();
    void setText(std::string s);

    bool takesPresses() const override { return true; }
    void onPointerDown(const PointerEvent&) override { activate(); }
    void update() override;

private:
    void refresh();
};

}  // namespace engine
