/*
 * Connects a component to its owner, to SceneGraph for enabling and to RoutineScheduler for
 * routines, refusing calls that its state rules out.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SceneGraph.h"

namespace Engine {

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled)
{
    if (enabled_ == enabled || destroyed()) return;
    enabled_ = enabled;
    // Without an owner only the flag changes; there is no scene state to refresh yet.
    if (owner_) SceneGraph::RefreshComponent(*this);
}

RoutineId Component::StartRoutine(Routine routine)
{
    if (destroyed() || !owner_ || owner_->isDetached() || !owner_->activeInHierarchy()) {
        // The owner may be null here, in which case the name in the message is empty.
        Log::Warning(fmt::format("StartRoutine: '{}' is not active in a scene; the routine does not start",
                                 owner_ ? owner_->name() : std::string()));
        return {};
    }
    return RoutineScheduler::Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { RoutineScheduler::Stop(*this, id); }

void Component::StopAllRoutines() { RoutineScheduler::StopAll(*this); }

}  // namespace Engine
