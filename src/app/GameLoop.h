#pragma once
// Runs the engine's frames until a stop condition: a frame count, an amount of game time, or
// (with a window) the player closing it. Headless runs use a virtual 60 fps clock.

#include "engine/scene/Runtime.h"

#include <cstdint>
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

class GameLoop {
public:
    explicit GameLoop(Engine::Runtime& runtime) : runtime_(runtime) {}

    // Virtual clock: every frame lasts exactly frameSeconds of game time, run as fast as possible.
    LoopSummary RunHeadless(const LoopLimits& limits, float frameSeconds = 1.0f / 60.0f);

    // Stops the loop after the current frame (quit events, tools).
    void RequestStop() { stopRequested_ = true; }
    bool stopRequested() const { return stopRequested_; }

private:
    bool LimitReached(const LoopLimits& limits, const LoopSummary& summary, double gameSeconds) const;

    Engine::Runtime& runtime_;
    bool stopRequested_ = false;
};
