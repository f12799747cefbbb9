#include "app/GameLoop.h"

#include <chrono>

bool GameLoop::LimitReached(const LoopLimits& limits, const LoopSummary& summary, double gameSeconds) const
{
    if (stopRequested_) return true;
    if (limits.frames && summary.frames >= *limits.frames) return true;
    // A small tolerance so that 60 frames of 1/60 s make one second despite float steps.
    if (limits.seconds && gameSeconds >= *limits.seconds - 1e-9) return true;
    return false;
}

LoopSummary GameLoop::RunHeadless(const LoopLimits& limits, float frameSeconds)
{
    LoopSummary summary;
    double gameSeconds = 0.0;
    auto start = std::chrono::steady_clock::now();
    while (!LimitReached(limits, summary, gameSeconds)) {
        runtime_.Tick(frameSeconds);
        ++summary.frames;
        summary.fixedSteps += runtime_.fixedStepsLastTick();
        gameSeconds += frameSeconds;
    }
    summary.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return summary;
}
