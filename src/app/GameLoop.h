#pragma once
// Runs the engine's frames until a stop condition: a frame count, an amount of game time, or
// (with a window) the player closing it. Headless runs use a virtual 60 fps clock; windowed
// runs measure the real frame interval.

#include "engine/scene/Runtime.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

struct LoopLimits {
    std::optional<int64_t> frames;
    std::optional<double> seconds;
};

struct LoopSummary {
    int64_t frames = 0;
    int64_t fixedSteps = 0;
    double wallMs = 0.0;
};

// Frame lengths from the wall clock: each call returns the time since the last (the first 1/60 s).
class WallFrameClock {
public:
    float Next();

private:
    std::chrono::steady_clock::time_point last;
    bool first = true;
};

class GameLoop {
public:
    explicit GameLoop(Engine::Runtime& runtime) : runtime_(runtime) {}

    // Every frame lasts exactly frameSeconds of game time; runs as fast as it can.
    LoopSummary RunHeadless(const LoopLimits& limits, float frameSeconds = 1.0f / 60.0f);
    // Every frame lasts as long as it really took (the vsynced present paces it).
    LoopSummary RunRealtime(const LoopLimits& limits);

    // Stops the loop after the current frame (quit events, tools).
    void RequestStop() { stopRequested_ = true; }
    bool stopRequested() const { return stopRequested_; }

    // Called after each frame with its unscaled length (sound mixing, tools).
    std::function<void(float frameSeconds)> afterFrame;

private:
    template <class NextDelta>
    LoopSummary Run(const LoopLimits& limits, NextDelta nextDelta);
    bool LimitReached(const LoopLimits& limits, const LoopSummary& summary, double gameSeconds) const;

    Engine::Runtime& runtime_;
    bool stopRequested_ = false;
};
