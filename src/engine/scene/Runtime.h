#pragma once
// One frame of the engine, in order:
//   platform hooks (read events) → Time::BeginFrame → fixed steps (accumulator of scaled time,
//   Time::fixedDeltaTime each; per step: components' FixedUpdate, then fixed-step hooks) →
//   event-system hooks → Start of new components → Update → routines → LateUpdate →
//   deferred destruction → render hooks.
// Start also runs before the fixed steps for components that became live since the last frame.
// Headless runs call Tick(1.0f / 60) in a loop.

#include <functional>
#include <vector>

namespace Engine {

enum class RuntimePhase { Platform, FixedStep, EventSystem, Render };

class Runtime {
public:
    using Hook = std::function<void()>;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Hooks run in the order they were added; the id removes one.
    int AddHook(RuntimePhase phase, Hook hook);
    void RemoveHook(int id);

    void Tick(float unscaledDeltaSeconds);

    int fixedStepsLastTick() const { return fixedStepsLastTick_; }

private:
    struct Entry {
        int id;
        RuntimePhase phase;
        Hook hook;
    };
    void RunHooks(RuntimePhase phase);

    std::vector<Entry> hooks_;
    int worldResetStep_ = 0;
    int nextHookId_ = 1;
    double accumulator_ = 0.0;
    int fixedStepsLastTick_ = 0;
};

}  // namespace Engine
