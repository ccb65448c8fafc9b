#pragma once
// Pointer and key input for one frame. Touches come from SDL touch events, and the mouse acts
// as touch 0; positions are window pixels with the origin at the bottom-left (y up). On
// desktop the mouse wheel (and right-button drag) drives a two-finger pinch on the same path.
// Scripted runs inject pointer and key events through the same entry points the window uses.
//
// Frame roll-over (beginFrame): touches reported Ended or Canceled last frame are removed;
// Began, Moved and Stationary become Stationary until an event moves them again. A touch that
// begins and ends within one frame is reported Began in that frame and Ended in the next, so
// every reader sees its start. Finger ids are small integers: the lowest one not in use when
// the touch begins (the mouse therefore is touch 0 when no finger is down).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec.h"

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // window pixels, origin bottom-left
    Vec2 deltaPosition;  // since last frame
    TouchPhase phase = TouchPhase::Began;
};

// What a key press asks for, whichever key the player gave it. Back also answers the
// Android back key, and full screen Alt+Enter, whatever the bindings say.
enum class KeyAction { Back = 0, Pause, Skip, FullScreen };
inline constexpr int kKeyActionCount = 4;

// One input as it reaches the frame's state, in the order it arrived (see Input::setEventTap).
struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        SecondaryDown,
        SecondaryUp,
        FingerDown,
        FingerMove,
        FingerUp,
        Wheel,
        Key,
        CancelAll
    } kind = Kind::PointerDown;
    Vec2 position;            // window pixels, origin bottom-left
    std::int64_t finger = 0;  // the device's finger id
    float steps = 0;          // Wheel
    KeyAction action = KeyAction::Back;
};

class Input {
public:
    // Touches of this frame (the mouse is touch 0 while a button is held).
    static int touchCount();
    // index in [0, touchCount()); out of range gives a default Touch.
    static Touch getTouch(int index);
    // All touches of this frame in the order they began (what touchCount counts).
    static std::vector<Touch> touches();
    // Off: only the first touch (the oldest one down) is reported, and the wheel and the
    // secondary button make no pinch (one finger cannot pinch; a menu that turns multi-touch
    // off reads the wheel itself). On by default.
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool enabled);

    static bool getMouseButtonDown(int button);  // pressed this frame (0 = primary, 1 = secondary, 2 = middle)
    static bool getMouseButton(int button);      // held
    static bool getMouseButtonUp(int button);    // released this frame
    static Vec2 mousePosition();                 // window pixels, origin bottom-left
    // Wheel steps this frame (positive away from the user).
    static float mouseScrollDelta();

    // Escape or the Android back key went down this frame.
    static bool backKeyDown();
    // The back key for the one handler that acts on it: true once per press, false for every
    // later caller in the same frame. A pop-up closed by Escape must not be reopened by the
    // screen beneath it reading the same press.
    static bool takeBackKey();

    // Text typed this frame (UTF-8, from the keyboard's text input or a paste with Ctrl+V),
    // the Backspace presses (repeats count) and whether Return was pressed (not Alt+Return,
    // which toggles full screen). Text fields read these while they are selected.
    static const std::string& inputString();
    static int backspaceCount();
    static bool submitKeyDown();
    static void injectText(const std::string& utf8);
    static void injectBackspace();
    static void injectSubmit();

    // Key bindings: each action answers one key (an SDL scancode). Escape, P, S and F11 unless
    // the player chose others.
    static int keyBinding(KeyAction action);
    static void setKeyBinding(KeyAction action, int scancode);
    static int defaultKeyBinding(KeyAction action);
    // The action's key went down this frame (no repeats). Back is the back key above.
    static bool keyActionDown(KeyAction action);
    static void injectKeyAction(KeyAction action);
    // The key that went down first this frame, whatever it is bound to (a key being chosen
    // for an action); -1 for none.
    static int firstKeyDown();
    // Whether a key press (scancode and SDL key modifiers) asks for `action`. While a text
    // field takes typing, keys that type a character ask for none.
    static bool asks(KeyAction action, int scancode, int modifiers);
    // A focused text field says so each frame; the next frame's keys go by it.
    static void noteTyping();
    static bool typing();

    // Every event that changes the frame's pointer, wheel or key state, window or injected,
    // is also handed to the tap (a recorder), as it arrives; none when unset.
    static void setEventTap(std::function<void(const InputEvent&)> tap);
    // Plays one recorded event into the frame's state, as it first arrived.
    static void inject(const InputEvent& event);

    // While the window's input is muted (a replay plays), the window's pointer, wheel, key
    // and text events leave the game's state alone: only injected input moves it. The muted
    // window input is kept apart for whoever watches: where the primary button was let go
    // this frame and which key actions went down.
    static void setWindowInputMuted(bool muted);
    static bool windowInputMuted();
    static std::optional<Vec2> mutedRelease();
    static bool mutedKeyAction(KeyAction action);

    // Feeding, called by the platform loop: beginFrame before the events of a frame,
    // handleEvent for each SDL event.
    static void beginFrame();
    static void handleEvent(const SDL_Event& event);

    // Injection for scripted runs and tests (positions in window pixels, origin bottom-left).
    // The pointer is the primary mouse button.
    static void injectPointerDown(Vec2 position);
    static void injectPointerMove(Vec2 position);
    static void injectPointerUp(Vec2 position);
    static void injectBackKey();
    // Fingers by the device's own id (any number; reported ids are the small ones above).
    static void injectFingerDown(std::int64_t deviceFinger, Vec2 position);
    static void injectFingerMove(std::int64_t deviceFinger, Vec2 position);
    static void injectFingerUp(std::int64_t deviceFinger, Vec2 position);
    // Wheel steps at the mouse position (positive away from the user: pinch apart, zoom in).
    static void injectWheel(float steps);
    static void injectSecondaryDown(Vec2 position);
    static void injectSecondaryMove(Vec2 position);
    static void injectSecondaryUp(Vec2 position);
    // Every touch in progress is reported Canceled this frame (focus lost).
    static void cancelAllTouches();

    // Pinch emulation: the two synthetic touches start this far apart (pixels), each wheel
    // step moves them apart by kWheelPinchStep, and the wheel pinch ends after
    // kWheelPinchIdleFrames frames without a wheel event. A right-button drag spreads them by
    // its vertical distance (up = apart).
    static constexpr float kPinchStartSpread = 200.0f;
    static constexpr float kPinchMinSpread = 20.0f;
    static constexpr float kWheelPinchStep = 24.0f;
    static constexpr int kWheelPinchIdleFrames = 8;

    static void reset();
};

}  // namespace engine
