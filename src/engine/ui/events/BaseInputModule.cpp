/*
 * Tracks what a pointer hovers and sends exit and enter events as its target changes. The state
 * lives in the event data: pointerEnter is the current target, and hovered lists the objects that
 * were sent enter and not yet exit. Parent links decide how far up each change reaches.
 */
#include "engine/ui/events/BaseInputModule.h"

#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/ExecuteEvents.h"

#include <algorithm>

namespace Engine::UI {

namespace {
SceneObject* ParentOf(SceneObject* o)
{
    Transform* p = o ? o->transform().parent() : nullptr;
    return p ? &p->gameObject() : nullptr;
}

// Returns the nearest shared ancestor, where an object counts as its own. With none it returns
// null, and the caller's walks then run to the top of each hierarchy.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b)
{
    for (SceneObject* x = a; x; x = ParentOf(x)) {
        for (SceneObject* y = b; y; y = ParentOf(y)) {
            if (x == y) return x;
        }
    }
    return nullptr;
}
}  // namespace

EventSystem* BaseInputModule::eventSystem() const { return GetComponent<EventSystem>(); }

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& candidates)
{
    for (const RaycastResult& r : candidates) {
        if (r.gameObject) return r;
    }
    return {};
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& eventData, SceneObject* newEnterTarget)
{
    // No new target (or the old one is gone): leave everything hovered.
    if (!newEnterTarget || !eventData.pointerEnter) {
        // Looping over a copy keeps the iteration valid if a handler changes the hovered list.
        std::vector<Handle<SceneObject>> hovered = eventData.hovered;
        for (const Handle<SceneObject>& h : hovered) Execute(h.get(), eventData, &IPointerExitHandler::OnPointerExit);
        eventData.hovered.clear();
        if (!newEnterTarget) {
            eventData.pointerEnter = nullptr;
            return;
        }
    }
    if (eventData.pointerEnter.get() == newEnterTarget) return;

    // Moving from child A to child B of one card makes the card the root: A gets exit, B gets
    // enter, and the card hears nothing because the pointer never left it.
    SceneObject* root = CommonRoot(eventData.pointerEnter.get(), newEnterTarget);
    if (SceneObject* old = eventData.pointerEnter.get()) {
        for (SceneObject* o = old; o && o != root; o = ParentOf(o)) {
            Execute(o, eventData, &IPointerExitHandler::OnPointerExit);
            std::erase_if(eventData.hovered, [o](const Handle<SceneObject>& h) { return h.get() == o || !h; });
        }
    }
    // Set before the enter calls, so handlers already see the new target.
    eventData.pointerEnter = newEnterTarget;
    for (SceneObject* o = newEnterTarget; o && o != root; o = ParentOf(o)) {
        Execute(o, eventData, &IPointerEnterHandler::OnPointerEnter);
        eventData.hovered.emplace_back(o);
    }
}

}  // namespace Engine::UI
