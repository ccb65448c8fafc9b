#pragma once
// Game clocks. Scaled time advances by the frame time times the time scale; unscaled time by
// the frame time. Physics runs in fixed steps of 0.02 s of scaled time, with an accumulator
// and a cap on catch-up steps per frame (a slow frame slows the game rather than piling up
// steps).
#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr int kMaxStepsPerFrame = 5;
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    // Scaled frame time; inside a physics step it is the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime() { return s.unscaledDelta; }
    static double time() { return s.time; }            // scaled seconds since start
    static double realtime() { return s.realtime; }    // unscaled seconds since start
    static double fixedTime() { return s.fixedTime; }  // scaled time of the last physics step
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float timeScale() { return s.timeScale; }
    static void setTimeScale(float scale) { s.timeScale = scale < 0 ? 0 : scale; }
    static std::uint64_t frameCount() { return s.frame; }
    static bool inFixedStep() { return s.inFixedStep; }

    // Engine side: start a frame of `unscaledDt` seconds; returns the number of physics steps
    // to run this frame.
    static int beginFrame(float unscaledDt);
    static void beginFixedStep();
    static void endFixedStep() { s.inFixedStep = false; }
    static void reset();

    // The clocks between two frames: what a frame's rules see of time besides its own step.
    // A replay starts its stage from the clocks its play started with, so every wait and
    // physics step falls on the same frame.
    struct Clock {
        double time = 0, realtime = 0, fixedTime = 0, accumulator = 0;
        float timeScale = 1;
        std::uint64_t frame = 0;
    };
    static Clock clock() { return {s.time, s.realtime, s.fixedTime, s.accumulator, s.timeScale, s.frame}; }
    static void setClock(const Clock& c);

private:
    struct State {
        double time = 0, realtime = 0, fixedTime = 0;
        float delta = 0, unscaledDelta = 0, timeScale = 1;
        double accumulator = 0;
        std::uint64_t frame = 0;
        bool inFixedStep = false;
    };
    static State s;
};

}  // namespace engine
