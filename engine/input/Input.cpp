/*
 * Turns SDL events and injected input into one per-frame picture: a list of touches with phases,
 * mouse buttons, key actions and typed text. handleEvent() and the inject functions end in the
 * same helpers, so the mouse, fingers and a simulated pinch all become TouchRecords in the single
 * static State. beginFrame() has to run before a frame's events arrive, as it clears the one-frame
 * flags and moves touches on to their next phase. Pointer, finger, wheel and action-key input is
 * also reported to an optional event tap, and inject() accepts those same events back. While
 * window input is muted, SDL events go to a separate small set of flags and leave the rest alone.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "engine/render/Screen.h"

namespace engine {

namespace {

// Where a touch comes from; the key tells fingers of one source apart.
enum class Source { Mouse, Finger, PinchA, PinchB };

// One tracked touch, found by its source and key while it lives; the id is what callers see. An
// ended record stays in the list until the next beginFrame(), so its final phase can be read for
// one frame.
struct TouchRecord {
    int id = 0;
    Source source = Source::Mouse;
    std::int64_t key = 0;
    Vec2 position;
    Vec2 frameStart;  // position at the start of this frame
    TouchPhase phase = TouchPhase::Began;
    // An end that arrived in the frame the touch began waits for the next frame.
    bool endPending = false;
    TouchPhase pendingPhase = TouchPhase::Ended;
};

// What moves the two synthetic touches. Wheel pinches end by themselves after idle frames or when
// the primary button goes down; a drag pinch lasts until the secondary button is released.
enum class PinchDriver { None, Wheel, Drag };

struct State {
    std::vector<TouchRecord> touches;
    bool multiTouch = true;
    // Indexed as mouseIndex() numbers the buttons. held lasts from press to release, while down
    // and up are cleared by beginFrame().
    std::array<bool, 3> held{}, down{}, up{};
    Vec2 mouse;
    float scroll = 0;
    bool back = false;
    bool backTaken = false;  // a handler already acted on this frame's back key
    std::string typed;
    int backspaces = 0;
    bool submit = false;
    bool typingSeen = false, typing = false;  // a text field took typing this frame / last frame

    PinchDriver pinch = PinchDriver::None;
    Vec2 pinchCenter;
    float pinchSpread = 0;
    float dragStartY = 0;
    int wheelIdleFrames = 0;

    // Indexed by slot(), so the order here must follow the order of KeyAction.
    std::array<int, kKeyActionCount> bindings{SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P, SDL_SCANCODE_SPACE,
                                              SDL_SCANCODE_F11};
    std::array<bool, kKeyActionCount> actionDown{};
    int firstKey = -1;

    bool muted = false;
    std::optional<Vec2> mutedRelease;
    bool mutedHeld = false;
    std::array<bool, kKeyActionCount> mutedActions{};
};

State& st() {
    static State s;
    return s;
}

// Kept outside State, so reset() leaves an installed tap in place.
std::function<void(const InputEvent&)>& tap() {
    static std::function<void(const InputEvent&)> t;
    return t;
}

void tell(InputEvent::Kind kind, Vec2 position, std::int64_t finger = 0, float steps = 0,
          KeyAction action = KeyAction::Back) {
    if (!tap()) return;
    InputEvent e;
    e.kind = kind;
    e.position = position;
    e.finger = finger;
    e.steps = steps;
    e.action = action;
    tap()(e);
}

std::size_t slot(KeyAction a) { return static_cast<std::size_t>(a); }

// Back has a flag of its own, which takeBackKey() and backKeyDown() read; its slot in actionDown
// stays false.
void keyAction(KeyAction a) {
    if (a == KeyAction::Back)
        st().back = true;
    else
        st().actionDown[slot(a)] = true;
    tell(InputEvent::Kind::Key, st().mouse, 0, 0, a);
}

// A touch whose end is pending no longer counts as live. A second press in the same frame
// therefore starts a new record instead of reviving the old one.
bool live(const TouchRecord& t) {
    return !t.endPending && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
}

TouchRecord* findLive(Source source, std::int64_t key) {
    for (auto& t : st().touches)
        if (t.source == source && t.key == key && live(t)) return &t;
    return nullptr;
}

// Ended records keep their id until beginFrame() removes them, so an id is not reused while its
// last phase can still be read. With ids 0 and 2 in the list, the next touch gets 1.
int lowestFreeId() {
    for (int id = 0;; ++id) {
        bool used =
            std::any_of(st().touches.begin(), st().touches.end(), [id](const TouchRecord& t) { return t.id == id; });
        if (!used) return id;
    }
}

// Adding to the vector can move its elements, so a TouchRecord pointer from findLive() must not be
// used after this call.
void beginTouch(Source source, std::int64_t key, Vec2 position) {
    TouchRecord t;
    t.id = lowestFreeId();
    t.source = source;
    t.key = key;
    t.position = position;
    t.frameStart = position;
    t.phase = TouchPhase::Began;
    st().touches.push_back(t);
}

void moveTouch(TouchRecord& t, Vec2 position) {
    if (!live(t) || position == t.position) return;
    t.position = position;
    // A touch that moves in its first frame stays Began, otherwise readers polling once a frame
    // would miss its start.
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
}

// A press and release within frame 1 reads as Began in frame 1. The next beginFrame() applies the
// pending phase, so frame 2 reads Ended, and the one after that removes the record. Without the
// delay such a quick tap would show no Began at all.
void endTouch(TouchRecord& t, Vec2 position, TouchPhase how) {
    if (!live(t)) return;
    t.position = position;
    if (t.phase == TouchPhase::Began) {
        t.endPending = true;
        t.pendingPhase = how;
    } else {
        t.phase = how;
    }
}

// The two synthetic pinch touches sit left and right of the pinch centre.
Vec2 pinchPoint(int side) {
    const State& s = st();
    float half = std::max(s.pinchSpread, Input::kPinchMinSpread) * 0.5f;
    return s.pinchCenter + Vec2{side == 0 ? -half : half, 0};
}

// Expects no pinch to be running: wheel() checks for that and secondaryDown() calls endPinch()
// first. The centre and spread are set before the touches begin because pinchPoint() computes
// their positions from them.
void startPinch(PinchDriver driver, Vec2 center) {
    State& s = st();
    s.pinch = driver;
    s.pinchCenter = center;
    s.pinchSpread = Input::kPinchStartSpread;
    s.wheelIdleFrames = 0;
    beginTouch(Source::PinchA, 0, pinchPoint(0));
    beginTouch(Source::PinchB, 0, pinchPoint(1));
}

void movePinch() {
    if (TouchRecord* a = findLive(Source::PinchA, 0)) moveTouch(*a, pinchPoint(0));
    if (TouchRecord* b = findLive(Source::PinchB, 0)) moveTouch(*b, pinchPoint(1));
}

// The two touches end where they last were, and their records stay listed until beginFrame() drops
// them.
void endPinch() {
    State& s = st();
    if (s.pinch == PinchDriver::None) return;
    if (TouchRecord* a = findLive(Source::PinchA, 0)) endTouch(*a, a->position, TouchPhase::Ended);
    if (TouchRecord* b = findLive(Source::PinchB, 0)) endTouch(*b, b->position, TouchPhase::Ended);
    s.pinch = PinchDriver::None;
}

// Primary button: the mouse becomes a touch (a pinch in progress gives way to it).
void primaryDown(Vec2 p) {
    tell(InputEvent::Kind::PointerDown, p);
    State& s = st();
    s.mouse = p;
    s.down[0] = true;
    s.held[0] = true;
    // Only a wheel pinch gives way. During a drag pinch the button state is still recorded, but no
    // mouse touch begins. Since the ending pinch touches still hold their ids, say 0 and 1, the
    // new mouse touch then gets 2.
    if (s.pinch == PinchDriver::Wheel) endPinch();
    if (s.pinch == PinchDriver::None && !findLive(Source::Mouse, 0)) beginTouch(Source::Mouse, 0, p);
}

void primaryUp(Vec2 p) {
    tell(InputEvent::Kind::PointerUp, p);
    State& s = st();
    s.mouse = p;
    // A release counts only if the press was seen and is still held, so after cancelAllTouches() a
    // late release sets no up flag.
    if (s.held[0]) s.up[0] = true;
    s.held[0] = false;
    if (TouchRecord* t = findLive(Source::Mouse, 0)) endTouch(*t, p, TouchPhase::Ended);
}

void secondaryDown(Vec2 p) {
    tell(InputEvent::Kind::SecondaryDown, p);
    State& s = st();
    s.mouse = p;
    s.down[1] = true;
    s.held[1] = true;
    if (s.held[0]) return;      // the primary touch is in use; no pinch over it
    if (!s.multiTouch) return;  // one finger cannot pinch
    // Ends a running wheel pinch, or an earlier drag, before the new one starts; otherwise there
    // would be two live records for each pinch side.
    endPinch();
    startPinch(PinchDriver::Drag, p);
    s.dragStartY = p.y;
}

void secondaryUp(Vec2 p) {
    tell(InputEvent::Kind::SecondaryUp, p);
    State& s = st();
    s.mouse = p;
    if (s.held[1]) s.up[1] = true;
    s.held[1] = false;
    if (s.pinch == PinchDriver::Drag) endPinch();
}

void pointerMove(Vec2 p) {
    tell(InputEvent::Kind::PointerMove, p);
    State& s = st();
    s.mouse = p;
    if (TouchRecord* t = findLive(Source::Mouse, 0)) moveTouch(*t, p);
    if (s.pinch == PinchDriver::Drag) {
        // The spread grows by two pixels for each pixel dragged upwards, so each touch moves out
        // by one: dragging up 50 adds 100 to the spread, 50 on either side. Dragging down shrinks
        // it to the minimum at most, which keeps the two touches from crossing.
        s.pinchSpread = std::max(Input::kPinchStartSpread + (p.y - s.dragStartY) * 2.0f, Input::kPinchMinSpread);
        movePinch();
    }
}

// The scroll amount is recorded in every case, but the pinch is skipped while the primary button
// is held, during a drag pinch or with multi-touch off.
void wheel(float steps) {
    State& s = st();
    if (steps == 0) return;
    tell(InputEvent::Kind::Wheel, s.mouse, 0, steps);
    s.scroll += steps;
    if (s.held[0] || s.pinch == PinchDriver::Drag || !s.multiTouch) return;
    if (s.pinch == PinchDriver::None) startPinch(PinchDriver::Wheel, s.mouse);
    s.wheelIdleFrames = 0;
    s.pinchSpread = std::max(s.pinchSpread + steps * Input::kWheelPinchStep, Input::kPinchMinSpread);
    movePinch();
}

void fingerDown(std::int64_t key, Vec2 p) {
    tell(InputEvent::Kind::FingerDown, p, key);
    // A second down for a finger that is still live is taken as a move, so one finger cannot own
    // two live records.
    if (TouchRecord* t = findLive(Source::Finger, key)) {
        moveTouch(*t, p);
        return;
    }
    beginTouch(Source::Finger, key, p);
}

void fingerMove(std::int64_t key, Vec2 p) {
    tell(InputEvent::Kind::FingerMove, p, key);
    if (TouchRecord* t = findLive(Source::Finger, key)) moveTouch(*t, p);
}

void fingerUp(std::int64_t key, Vec2 p) {
    tell(InputEvent::Kind::FingerUp, p, key);
    if (TouchRecord* t = findLive(Source::Finger, key)) endTouch(*t, p, TouchPhase::Ended);
}

int mouseIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// SDL gives mouse positions in window points (y down); the game works in drawable pixels
// (y up), which differ on high-density displays.
Vec2 mouseToPixels(Uint32 windowId, int x, int y) {
    // With an 800x600 window and a 1600x1200 drawable both scales are 2, so the point (100, 50)
    // becomes (200, 1200 - 100) = (200, 1100). If the window is not found or has no size, the
    // scale stays 1 and only y is flipped.
    float sx = 1, sy = 1;
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = static_cast<float>(Screen::width()) / static_cast<float>(ww);
            sy = static_cast<float>(Screen::height()) / static_cast<float>(wh);
        }
    }
    return {static_cast<float>(x) * sx, static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions of the window with y down. At a height of 1200, a y of
// 0.25 becomes 0.75 * 1200 = 900.
Vec2 fingerToPixels(float nx, float ny) {
    return {nx * static_cast<float>(Screen::width()), (1.0f - ny) * static_cast<float>(Screen::height())};
}

// With multi-touch off only the oldest record is reported, though the others are still tracked.
// The pointers lead into the touch list, so they must be used before it changes.
std::vector<const TouchRecord*> reported() {
    std::vector<const TouchRecord*> out;
    for (const auto& t : st().touches) {
        out.push_back(&t);
        if (!st().multiTouch) break;
    }
    return out;
}

Touch toTouch(const TouchRecord& r) {
    Touch t;
    t.fingerId = r.id;
    t.position = r.position;
    // Movement is measured from the start of the frame, so several move events in one frame add
    // up: from x 10 through 14 to 19 gives a delta of 9.
    t.deltaPosition = r.position - r.frameStart;
    t.phase = r.phase;
    return t;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(reported().size()); }

// An index out of range gives a default Touch, so a caller whose count has gone stale reads no
// foreign memory.
Touch Input::getTouch(int index) {
    auto list = reported();
    if (index < 0 || index >= static_cast<int>(list.size())) return Touch{};
    return toTouch(*list[static_cast<std::size_t>(index)]);
}

std::vector<Touch> Input::touches() {
    std::vector<Touch> out;
    for (const TouchRecord* r : reported()) out.push_back(toTouch(*r));
    return out;
}

bool Input::multiTouchEnabled() { return st().multiTouch; }
void Input::setMultiTouchEnabled(bool enabled) { st().multiTouch = enabled; }

bool Input::getMouseButtonDown(int button) {
    return button >= 0 && button < 3 && st().down[static_cast<std::size_t>(button)];
}
bool Input::getMouseButton(int button) {
    return button >= 0 && button < 3 && st().held[static_cast<std::size_t>(button)];
}
bool Input::getMouseButtonUp(int button) {
    return button >= 0 && button < 3 && st().up[static_cast<std::size_t>(button)];
}
Vec2 Input::mousePosition() { return st().mouse; }
float Input::mouseScrollDelta() { return st().scroll; }
bool Input::backKeyDown() { return st().back; }

// Only the first caller in a frame gets true, so one press is acted on by one handler.
// backKeyDown() keeps reporting the press to others.
bool Input::takeBackKey() {
    if (!st().back || st().backTaken) return false;
    st().backTaken = true;
    return true;
}

void Input::beginFrame() {
    State& s = st();
    // Ended touches are dropped before pending ends are applied below. The other way round, a
    // pending end would be removed before anyone could read it.
    std::erase_if(s.touches,
                  [](const TouchRecord& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.touches) {
        t.frameStart = t.position;
        if (t.endPending) {
            t.phase = t.pendingPhase;
            t.endPending = false;
        } else {
            t.phase = TouchPhase::Stationary;
        }
    }
    s.down.fill(false);
    s.up.fill(false);
    s.scroll = 0;
    s.back = false;
    s.backTaken = false;
    s.typed.clear();
    s.backspaces = 0;
    s.submit = false;
    // Typing noted during the last frame applies to this one, so a text field has to call
    // noteTyping() every frame to keep its hold on the keys.
    s.typing = s.typingSeen;
    s.typingSeen = false;
    s.actionDown.fill(false);
    s.firstKey = -1;
    s.mutedRelease.reset();
    s.mutedActions.fill(false);
    // Runs after the phase loop, so the pinch touches are past Began and end at once, and their
    // Ended phase can be read this frame. The count restarts with each wheel step: with a limit of
    // 3, the third beginFrame() after the last step ends the pinch.
    if (s.pinch == PinchDriver::Wheel && ++s.wheelIdleFrames >= kWheelPinchIdleFrames) endPinch();
}

namespace {

// The window's input while a replay plays: kept for the one watching, away from the game.
void mutedEvent(const SDL_Event& e) {
    State& s = st();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) s.mutedHeld = true;
            break;
        case SDL_MOUSEBUTTONUP:
            // The press must have come while muted as well. setWindowInputMuted() clears
            // mutedHeld, so letting go of a button pressed before the mute is not taken for a
            // click.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && s.mutedHeld) {
                s.mutedHeld = false;
                s.mutedRelease = mouseToPixels(e.button.windowID, e.button.x, e.button.y);
            }
            break;
        case SDL_FINGERUP:
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) s.mutedRelease = fingerToPixels(e.tfinger.x, e.tfinger.y);
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            for (int a = 0; a < kKeyActionCount; ++a)
                if (Input::asks(static_cast<KeyAction>(a), e.key.keysym.scancode, e.key.keysym.mod))
                    s.mutedActions[static_cast<std::size_t>(a)] = true;
            break;
        default:
            break;
    }
}

}  // namespace

void Input::handleEvent(const SDL_Event& e) {
    // Only window events are diverted. The inject functions do not check the flag, so a replay can
    // drive the game meanwhile, and a window losing focus does not cancel its touches.
    if (st().muted) {
        mutedEvent(e);
        return;
    }
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // synthesised from the mouse
            Vec2 p = fingerToPixels(e.tfinger.x, e.tfinger.y);
            auto key = static_cast<std::int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN)
                fingerDown(key, p);
            else if (e.type == SDL_FINGERMOTION)
                fingerMove(key, p);
            else
                fingerUp(key, p);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events
            Vec2 p = mouseToPixels(e.button.windowID, e.button.x, e.button.y);
            int b = mouseIndex(e.button.button);
            bool isDown = e.type == SDL_MOUSEBUTTONDOWN;
            if (b == 0)
                isDown ? primaryDown(p) : primaryUp(p);
            else if (b == 1)
                isDown ? secondaryDown(p) : secondaryUp(p);
            else if (b == 2) {
                State& s = st();
                s.mouse = p;
                // held is written last because the up flag depends on whether the button was held
                // before this event.
                if (isDown)
                    s.down[2] = true;
                else if (s.held[2])
                    s.up[2] = true;
                s.held[2] = isDown;
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointerMove(mouseToPixels(e.motion.windowID, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            float steps = e.wheel.preciseY;
            // SDL marks wheels whose direction is reversed; negating the steps makes both kinds
            // zoom the same way.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            wheel(steps);
            break;
        }
        case SDL_KEYDOWN: {
            const SDL_Scancode code = e.key.keysym.scancode;
            if (!e.key.repeat) {
                // Keeps the first key pressed in the frame; later ones do not replace it.
                if (st().firstKey < 0) st().firstKey = code;
                // FullScreen is not in this list, so its key sets no action flag here, though
                // asks() recognises it.
                for (KeyAction a : {KeyAction::Back, KeyAction::Pause, KeyAction::Skip})
                    if (asks(a, code, e.key.keysym.mod)) keyAction(a);
            }
            // Backspace counts key repeats, so holding it goes on deleting. Submit and paste
            // further down take only the first press.
            if (code == SDL_SCANCODE_BACKSPACE) st().backspaces++;
            // Enter with Alt is left out because asks() treats it as the full-screen shortcut.
            if (!e.key.repeat && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) &&
                !(e.key.keysym.mod & KMOD_ALT))
                st().submit = true;
            if (!e.key.repeat && code == SDL_SCANCODE_V && (e.key.keysym.mod & KMOD_CTRL) && SDL_HasClipboardText()) {
                if (char* clip = SDL_GetClipboardText()) {
                    st().typed += clip;
                    // SDL hands over a copy of the clipboard text that the caller must release
                    // with SDL_free.
                    SDL_free(clip);
                }
            }
            break;
        }
        case SDL_TEXTINPUT:
            st().typed += e.text.text;
            break;
        case SDL_WINDOWEVENT:
            // A release that happens after focus is lost may not reach this window, which would
            // leave touches and buttons stuck down.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelAllTouches();
            break;
        default:
            break;
    }
}

// These calls go through the same helpers as window events, so the tap hears of them too. Injected
// text, backspace and submit only change the frame state and are not reported.
void Input::injectPointerDown(Vec2 position) { primaryDown(position); }
void Input::injectPointerMove(Vec2 position) { pointerMove(position); }
void Input::injectPointerUp(Vec2 position) { primaryUp(position); }
void Input::injectBackKey() { keyAction(KeyAction::Back); }
void Input::injectText(const std::string& utf8) { st().typed += utf8; }
void Input::injectBackspace() { st().backspaces++; }
void Input::injectSubmit() { st().submit = true; }
const std::string& Input::inputString() { return st().typed; }
int Input::backspaceCount() { return st().backspaces; }
bool Input::submitKeyDown() { return st().submit; }
void Input::injectFingerDown(std::int64_t deviceFinger, Vec2 position) { fingerDown(deviceFinger, position); }
void Input::injectFingerMove(std::int64_t deviceFinger, Vec2 position) { fingerMove(deviceFinger, position); }
void Input::injectFingerUp(std::int64_t deviceFinger, Vec2 position) { fingerUp(deviceFinger, position); }
void Input::injectWheel(float steps) { wheel(steps); }
void Input::injectSecondaryDown(Vec2 position) { secondaryDown(position); }
void Input::injectSecondaryMove(Vec2 position) { pointerMove(position); }
void Input::injectSecondaryUp(Vec2 position) { secondaryUp(position); }

// A touch that began this frame still shows Began now and Canceled in the next one. The pinch
// driver is cleared directly because the loop has already ended its two touches.
void Input::cancelAllTouches() {
    tell(InputEvent::Kind::CancelAll, st().mouse);
    State& s = st();
    for (auto& t : s.touches) endTouch(t, t.position, TouchPhase::Canceled);
    s.pinch = PinchDriver::None;
    s.held.fill(false);
}

int Input::keyBinding(KeyAction action) { return st().bindings[slot(action)]; }

// Reads the key from a freshly built State, so the defaults are written down only once, in the
// member initialiser.
int Input::defaultKeyBinding(KeyAction action) { return State{}.bindings[slot(action)]; }

void Input::setKeyBinding(KeyAction action, int scancode) {
    auto& b = st().bindings;
    // A key answers one action: the action that had it takes this one's old key.
    for (int& other : b)
        if (other == scancode) other = b[slot(action)];
    // Must follow the loop, which still needs this action's old key. With Pause on P and Skip on
    // Space, binding Pause to Space first gives Skip the P and then Pause the Space.
    b[slot(action)] = scancode;
}

bool Input::keyActionDown(KeyAction action) {
    return action == KeyAction::Back ? st().back : st().actionDown[slot(action)];
}

void Input::injectKeyAction(KeyAction action) { keyAction(action); }

int Input::firstKeyDown() { return st().firstKey; }

void Input::noteTyping() { st().typingSeen = true; }
bool Input::typing() { return st().typing; }

// Tells whether a key press means the action. With Pause bound to P, a plain P is refused while a
// text field is typing, but Ctrl+P is accepted, as it types no character. Enter, Escape, Backspace
// and Tab lie between the two scancode ranges and so keep working.
bool Input::asks(KeyAction action, int scancode, int modifiers) {
    // While a text field takes typing, a key of the typing block (letters, digits, space and
    // punctuation, on any layout) types its character: a code holds the letter the player
    // may have given to back.
    const bool typingKey = (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_0) ||
                           (scancode >= SDL_SCANCODE_SPACE && scancode <= SDL_SCANCODE_SLASH) ||
                           scancode == SDL_SCANCODE_NONUSBACKSLASH;
    const bool typesText = typingKey && !(modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI));
    if (st().typing && typesText) return false;
    if (scancode == st().bindings[slot(action)]) return true;
    // The system back key of a device goes back whatever key the player has bound.
    if (action == KeyAction::Back) return scancode == SDL_SCANCODE_AC_BACK;
    if (action == KeyAction::FullScreen)
        return (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) && (modifiers & KMOD_ALT);
    return false;
}

void Input::setEventTap(std::function<void(const InputEvent&)> t) { tap() = std::move(t); }

// Feeds a recorded event through the same helpers as live input, so a tap installed at the time is
// told of it again.
void Input::inject(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::PointerDown:
            return primaryDown(e.position);
        case K::PointerMove:
            return pointerMove(e.position);
        case K::PointerUp:
            return primaryUp(e.position);
        case K::SecondaryDown:
            return secondaryDown(e.position);
        case K::SecondaryUp:
            return secondaryUp(e.position);
        case K::FingerDown:
            return fingerDown(e.finger, e.position);
        case K::FingerMove:
            return fingerMove(e.finger, e.position);
        case K::FingerUp:
            return fingerUp(e.finger, e.position);
        case K::Wheel:
            // The wheel pinches about the pointer: put it where it was first.
            if (!(st().mouse == e.position)) pointerMove(e.position);
            return wheel(e.steps);
        case K::Key:
            return keyAction(e.action);
        case K::CancelAll:
            return cancelAllTouches();
    }
}

// Touches and buttons already down are left as they are; cancelling them is up to the caller.
void Input::setWindowInputMuted(bool muted) {
    st().muted = muted;
    st().mutedHeld = false;
}

bool Input::windowInputMuted() { return st().muted; }

std::optional<Vec2> Input::mutedRelease() { return st().mutedRelease; }

bool Input::mutedKeyAction(KeyAction action) { return st().mutedActions[slot(action)]; }

// Everything else in State returns to its default, including the mute and the multi-touch setting.
void Input::reset() {
    // The player's key choices outlive a reset of the frame state.
    auto bindings = st().bindings;
    st() = State{};
    st().bindings = bindings;
}

}  // namespace engine
