#pragma once
// The frame clock. The frame loop advances it; everyone else reads it.
// Game time is scaled and capped (maximumDeltaTime); unscaled time is the raw clock.

#include <cstdint>

namespace Engine {

class Time {
public:
    static float deltaTime() { return s.deltaTime; }
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float time() { return s.time; }
    static float unscaledTime() { return s.unscaledTime; }
    static float fixedTime() { return s.fixedTime; }
    static float fixedDeltaTime() { return s.fixedDeltaTime; }
    static float maximumDeltaTime() { return s.maximumDeltaTime; }
    static float timeScale() { return s.timeScale; }
    static int64_t frameCount() { return s.frameCount; }
    static bool inFixedTimeStep() { return s.inFixedTimeStep; }
    // Seconds of wall clock since the process started (monotonic).
    static double realtimeSinceStartup();

    static void SetTimeScale(float scale) { s.timeScale = scale < 0.0f ? 0.0f : scale; }
    static void SetFixedDeltaTime(float dt) { s.fixedDeltaTime = dt; }
    static void SetMaximumDeltaTime(float dt) { s.maximumDeltaTime = dt; }

    // Frame loop only. BeginFrame takes the raw frame interval; the capped, scaled delta follows.
    static void BeginFrame(float unscaledDelta);
    static void BeginFixedStep();
    static void EndFixedStep() { s.inFixedTimeStep = false; }
    static void Reset();

private:
    struct State {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float time = 0.0f;
        float unscaledTime = 0.0f;
        float fixedTime = 0.0f;
        float fixedDeltaTime = 0.02f;
        float maximumDeltaTime = 1.0f / 3.0f;
        float timeScale = 1.0f;
        int64_t frameCount = 0;
        bool inFixedTimeStep = false;
    };
    static State s;
};

inline Time::State Time::s{};

}  // namespace Engine
