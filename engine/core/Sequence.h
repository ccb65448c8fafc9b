#pragma once
// Timed sequences: C++20 coroutines that wait for game time, real time, a frame, a physics
// step, the end of the frame or a condition. A sequence belongs to the component that started
// it and stops when that component's object is destroyed or deactivated.
//
//   Sequence Door::open() {
//       co_await waitSeconds(0.5f);   // game time: frozen while the time scale is 0
//       transform().rotate(90);
//   }
//   startSequence(open());
#ifdef __EMSCRIPTEN__
#include "web/Coroutine.h"
#else
#include <coroutine>
#endif
#include <functional>
#include <memory>
#include <utility>

namespace engine {

enum class WaitKind { None, GameTime, RealTime, NextFrame, PhysicsStep, EndOfFrame, Condition, Child };

struct SequenceState {
    WaitKind kind = WaitKind::None;
    double until = 0;                 // GameTime / RealTime deadline
    std::function<bool()> condition;  // Condition
    std::shared_ptr<bool> childDone;  // Child
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    std::uint64_t suspendedPass = 0;  // a sequence never resumes in the pass it suspended in
};

class Sequence {
public:
    struct promise_type {
        SequenceState state;
        Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // `co_await child()` inside a sequence runs the child under the same owner and resumes
    // when it has finished.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

private:
    Handle handle_{};
};

// Awaitables. Each sets the waiting state of the suspended sequence; the scene's sequence
// runner resumes it at the matching point of the frame.
struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time; frozen while the time scale is 0.
WaitAwaiter waitSeconds(double seconds);
// Waits `seconds` of unscaled time.
WaitAwaiter waitRealtime(double seconds);
// Resumes after the next frame's updates.
WaitAwaiter nextFrame();
// Resumes right after the next physics step (and its contact dispatch).
WaitAwaiter nextPhysicsStep();
// Resumes at the end of the current frame, before destruction is flushed.
WaitAwaiter endOfFrame();
// Resumes after the updates of the first frame in which `condition` is true.
WaitAwaiter waitUntil(std::function<bool()> condition);

}  // namespace engine
