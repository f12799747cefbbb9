/*
 * Finds the enabled components of one object that implement a handler interface and calls them,
 * with the interface itself hidden behind two callbacks. The cast callback tells handlers from
 * other components by returning null; the call callback receives the pointer it gave.
 */
#include "engine/ui/events/ExecuteEvents.h"

#include "engine/core/Log.h"
#include "engine/scene/Handle.h"

#include <exception>

namespace Engine::UI::Detail {

bool HasHandler(const SceneObject& target, const std::function<void*(Component&)>& cast)
{
    for (int i = 0; i < target.componentCount(); ++i) {
        Component* c = target.GetComponentAt(i);
        if (c && c->isActiveAndEnabled() && cast(*c)) return true;
    }
    return false;
}

bool ExecuteOn(SceneObject* target, const std::function<void*(Component&)>& cast,
               const std::function<void(void* handler)>& call)
{
    if (!target) return false;
    // Handlers may add or destroy components: collect first, and skip those gone meanwhile.
    std::vector<Handle<Component>> handlers;
    for (int i = 0; i < target->componentCount(); ++i) {
        Component* c = target->GetComponentAt(i);
        if (c && c->isActiveAndEnabled() && cast(*c)) handlers.emplace_back(c);
    }
    for (const Handle<Component>& h : handlers) {
        Component* c = h.get();
        if (!c) continue;
        try {
            // Cast again, since only the component handle is kept; call turns this void pointer
            // back into the interface type that cast produced.
            call(cast(*c));
        } catch (const std::exception& e) {
            Log::Exception(fmt::format("Exception in an event handler on {}: {}", target->name(), e.what()));
        }
    }
    // True once a handler was found, even if it threw or was destroyed before its turn.
    return !handlers.empty();
}

}  // namespace Engine::UI::Detail
