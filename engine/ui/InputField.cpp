/*
 * Edits UTF-8 text from the frame's input while the field is selected, then writes the visible
 * form into the text component. Focus is not stored here but asked of the current EventSystem, so
 * selecting another object ends it. The refresh runs every frame, focused or not, which also
 * removes the caret after focus is lost.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

std::size_t codePoints(const std::string& s) {
    std::size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character, so counting the others counts code points.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void dropLastCodePoint(std::string& s) {
    // Removes continuation bytes until the lead byte has gone too; an empty string stays empty.
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

// The typed text without control characters (tabs, new lines, escapes).
std::string printable(const std::string& typed) {
    std::string out;
    for (unsigned char c : typed)
        if (c >= 0x20 && c != 0x7F) out.push_back(static_cast<char>(c));
    return out;
}

}  // namespace

bool InputField::isFocused() const {
    EventSystem* events = EventSystem::current();
    return events && events->currentSelectedGameObject() == &gameObject() && isActiveAndEnabled();
}

void InputField::activate() {
    if (EventSystem* events = EventSystem::current()) events->setSelectedGameObject(&gameObject());
}

// Replaces the text without calling onValueChanged or applying characterLimit.
void InputField::setText(std::string s) {
    text = std::move(s);
    refresh();
}

void InputField::update() {
    if (isFocused()) {
        Input::noteTyping();
        const std::string before = text;
        // Backspaces are applied before the typed text, whatever order the keys came in.
        for (int i = 0; i < Input::backspaceCount(); ++i) dropLastCodePoint(text);
        // Whole code points only: a limit never cuts a character in half.
        const std::string typed = printable(Input::inputString());
        for (std::size_t i = 0; i < typed.size();) {
            std::size_t len = 1;
            while (i + len < typed.size() && (static_cast<unsigned char>(typed[i + len]) & 0xC0) == 0x80) ++len;
            if (characterLimit > 0 && codePoints(text) >= static_cast<std::size_t>(characterLimit)) break;
            text += typed.substr(i, len);
            i += len;
        }
        // Called at most once a frame, with the final text, and before onSubmit; deleting a letter
        // and typing the same one again reports nothing.
        if (text != before) onValueChanged.invoke(text);
        if (Input::submitKeyDown()) onSubmit.invoke(text);
    }
    refresh();
}

void InputField::refresh() {
    // The caret shows for the first half of each second.
    const bool caretOn = isFocused() && std::fmod(Time::realtime(), 1.0) < 0.5;
    std::string shown = text;
    if (shownTail > 0 && codePoints(text) > static_cast<std::size_t>(shownTail)) {
        std::size_t cut = text.size(), kept = 0;
        // Steps back byte by byte and stops on a lead byte, so the cut never splits a character.
        // With shownTail 3, "abcdef" shows as "…def".
        while (cut > 0 && kept < static_cast<std::size_t>(shownTail)) {
            --cut;
            if ((static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80) ++kept;
        }
        shown = "\u2026" + text.substr(cut);
    }
    if (textComponent) textComponent->text = shown + (caretOn ? "|" : "");
    if (placeholder) placeholder->color.a = text.empty() ? 0.6f : 0;
}

}  // namespace engine
