#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

Time::State Time::s;

float Time::deltaTime() { return s.inFixedStep ? kFixedDeltaTime : s.delta; }

int Time::beginFrame(float unscaledDt) {
    unscaledDt = std::clamp(unscaledDt, 0.0f, kMaxDeltaTime);
    s.frame++;
    s.unscaledDelta = unscaledDt;
    s.delta = unscaledDt * s.timeScale;
    s.realtime += unscaledDt;
    s.time += s.delta;
    s.accumulator += s.delta;
    int steps = 0;
    // A small tolerance keeps steps from being lost to rounding when the frame time is an
    // exact multiple of the step.
    while (s.accumulator + 1e-9 >= kFixedDeltaTime && steps < kMaxStepsPerFrame) {
        s.accumulator -= kFixedDeltaTime;
        steps++;
    }
    if (steps == kMaxStepsPerFrame && s.accumulator >= kFixedDeltaTime) s.accumulator = 0;
    return steps;
}

void Time::beginFixedStep() {
    s.inFixedStep = true;
    s.fixedTime += kFixedDeltaTime;
}

void Time::reset() { s = State{}; }

void Time::setClock(const Clock& c) {
    s.time = c.time;
    s.realtime = c.realtime;
    s.fixedTime = c.fixedTime;
    s.accumulator = c.accumulator;
    s.timeScale = c.timeScale < 0 ? 0 : c.timeScale;
    s.frame = c.frame;
}

}  // namespace engine
