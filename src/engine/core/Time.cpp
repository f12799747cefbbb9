/*
 * Advances the shared clock state s. BeginFrame derives both the raw and the game clock from one
 * frame interval, while BeginFixedStep moves a separate fixed clock by a constant step.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace Engine {

double Time::realtimeSinceStartup()
{
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Time::BeginFrame(float unscaledDelta)
{
    unscaledDelta = std::max(unscaledDelta, 0.0f);
    s.unscaledDeltaTime = unscaledDelta;
    s.unscaledTime += unscaledDelta;
    // The cap applies before the scale: a 1 s hitch at scale 2 with the default cap of 1/3 gives
    // about 0.67 s.
    s.deltaTime = std::min(unscaledDelta, s.maximumDeltaTime) * s.timeScale;
    s.time += s.deltaTime;
    ++s.frameCount;
}

void Time::BeginFixedStep()
{
    s.inFixedTimeStep = true;
    s.fixedTime += s.fixedDeltaTime;
}

void Time::Reset()
{
    // The step length and the cap survive a reset, while timeScale goes back to 1 and the clocks
    // and the frame count to 0.
    State fresh;
    fresh.fixedDeltaTime = s.fixedDeltaTime;
    fresh.maximumDeltaTime = s.maximumDeltaTime;
    s = fresh;
}

}  // namespace Engine
