/*
 * Turns each kind of wait into state that the sequence runner can check. The factory functions at
 * the end build an awaiter, and co_await then copies its data into the suspended coroutine's
 * promise.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Log.h"
#include "engine/core/SequenceRunner.h"
#include "engine/core/Time.h"

namespace engine {

// Swallowing the exception here takes the coroutine to its final suspend point instead of throwing
// into whoever resumed it.
void Sequence::promise_type::unhandled_exception() {
    Log::error("a timed sequence threw an exception; it was stopped");
}

void WaitAwaiter::await_suspend(Sequence::Handle h) {
    SequenceState& st = h.promise().state;
    st.kind = kind;
    st.suspendedPass = currentSequencePass();
    switch (kind) {
        case WaitKind::GameTime:
            // Deadlines are absolute: waiting 0.5 at time 10 stores 10.5.
            st.until = Time::time() + amount;
            break;
        case WaitKind::RealTime:
            st.until = Time::realtime() + amount;
            break;
        case WaitKind::Condition:
            st.condition = std::move(condition);
            break;
        // The remaining kinds need no data beyond the kind itself.
        default:
            break;
    }
}

WaitAwaiter waitSeconds(double seconds) { return {WaitKind::GameTime, seconds, {}}; }
WaitAwaiter waitRealtime(double seconds) { return {WaitKind::RealTime, seconds, {}}; }
WaitAwaiter nextFrame() { return {WaitKind::NextFrame, 0, {}}; }
WaitAwaiter nextPhysicsStep() { return {WaitKind::PhysicsStep, 0, {}}; }
WaitAwaiter endOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
WaitAwaiter waitUntil(std::function<bool()> condition) { return {WaitKind::Condition, 0, std::move(condition)}; }

}  // namespace engine
