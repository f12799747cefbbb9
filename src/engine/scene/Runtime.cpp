#include "engine/scene/Runtime.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentLists.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace Engine {

namespace {
// Float frame times add up slightly short of whole fixed steps (300 × 1/60 vs 250 × 0.02).
constexpr double kStepSlack = 1e-6;
}  // namespace

// A fresh world starts without the part of a fixed step left over from the last frame.
Runtime::Runtime()
    : worldResetStep_(World::AddResetStep([this] {
          accumulator_ = 0.0;
          fixedStepsLastTick_ = 0;
      }))
{
}

Runtime::~Runtime() { World::RemoveResetStep(worldResetStep_); }

int Runtime::AddHook(RuntimePhase phase, Hook hook)
{
    hooks_.push_back({nextHookId_, phase, std::move(hook)});
    return nextHookId_++;
}

void Runtime::RemoveHook(int id)
{
    for (Entry& e : hooks_) {
        if (e.id == id) e.hook = nullptr;  // swept after the running phase
    }
}

void Runtime::RunHooks(RuntimePhase phase)
{
    for (size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase || !hooks_[i].hook) continue;
        Hook hook = hooks_[i].hook;  // a copy: the hook may add hooks and move the list
        CallHook(hook);
    }
    std::erase_if(hooks_, [](const Entry& e) { return !e.hook; });
}

void Runtime::Tick(float unscaledDeltaSeconds)
{
    RunHooks(RuntimePhase::Platform);
    Time::BeginFrame(unscaledDeltaSeconds);
    ComponentLists::RunStarts();

    accumulator_ += Time::deltaTime();
    fixedStepsLastTick_ = 0;
    const double step = Time::fixedDeltaTime();
    while (step > 0.0 && accumulator_ + kStepSlack >= step) {
        accumulator_ -= step;
        Time::BeginFixedStep();
        ComponentLists::Run(HookList::FixedUpdate);
        RunHooks(RuntimePhase::FixedStep);
        Time::EndFixedStep();
        ++fixedStepsLastTick_;
    }

    RunHooks(RuntimePhase::EventSystem);
    ComponentLists::RunStarts();
    ComponentLists::Run(HookList::Update);
    RoutineScheduler::ResumeAll();
    ComponentLists::Run(HookList::LateUpdate);
    SceneGraph::FlushDestroyed();
    RunHooks(RuntimePhase::Render);
}

}  // namespace Engine
