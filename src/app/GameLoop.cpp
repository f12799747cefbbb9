/*
 * Drives the runtime one frame at a time until a limit or a stop request. Headless and real-time
 * runs share Run and differ only in the function that supplies each frame's length.
 */
#include "app/GameLoop.h"

#include <chrono>

bool GameLoop::LimitReached(const LoopLimits& limits, const LoopSummary& summary, double gameSeconds) const
{
    // Run does not clear this flag, so a loop once stopped runs no further frames.
    if (stopRequested_) return true;
    // Tested before each frame, so a limit of 0 runs none.
    if (limits.frames && summary.frames >= *limits.frames) return true;
    // A small tolerance so that 60 frames of 1/60 s make one second despite float steps.
    if (limits.seconds && gameSeconds >= *limits.seconds - 1e-9) return true;
    return false;
}

template <class NextDelta>
LoopSummary GameLoop::Run(const LoopLimits& limits, NextDelta nextDelta)
{
    LoopSummary summary;
    double gameSeconds = 0.0;
    auto start = std::chrono::steady_clock::now();
    while (!LimitReached(limits, summary, gameSeconds)) {
        float dt = nextDelta();
        runtime_.Tick(dt);
        if (afterFrame) afterFrame(dt);
        ++summary.frames;
        summary.fixedSteps += runtime_.fixedStepsLastTick();
        gameSeconds += dt;
    }
    summary.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return summary;
}

LoopSummary GameLoop::RunHeadless(const LoopLimits& limits, float frameSeconds)
{
    return Run(limits, [frameSeconds] { return frameSeconds; });
}

float WallFrameClock::Next()
{
    const auto now = std::chrono::steady_clock::now();
    // The first call has no earlier time to measure from.
    const float dt = first ? 1.0f / 60.0f : std::chrono::duration<float>(now - last).count();
    first = false;
    last = now;
    return dt;
}

LoopSummary GameLoop::RunRealtime(const LoopLimits& limits)
{
    WallFrameClock clock;
    return Run(limits, [&clock] { return clock.Next(); });
}
