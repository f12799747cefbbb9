#pragma once
// Delivers one event to the handlers on an object, or to the nearest ancestor that has one.
// Only enabled components on active objects receive events; an exception thrown by a handler
// is logged and the other handlers still run.

#include "engine/scene/SceneObject.h"
#include "engine/ui/events/EventHandlers.h"

#include <functional>
#include <vector>

namespace Engine::UI {

namespace Detail {
// Calls each live handler of that interface on target; false when there was none.
bool ExecuteOn(SceneObject* target, const std::function<void*(Component&)>& cast,
               const std::function<void(void* handler)>& call);
bool HasHandler(const SceneObject& target, const std::function<void*(Component&)>& cast);
}  // namespace Detail

template <class H>
bool CanHandle(const SceneObject* target)
{
    return target && Detail::HasHandler(*target, [](Component& c) -> void* { return dynamic_cast<H*>(&c); });
}

template <class H, class D>
bool Execute(SceneObject* target, D& data, void (H::*method)(D&))
{
    return Detail::ExecuteOn(
        target, [](Component& c) -> void* { return dynamic_cast<H*>(&c); },
        [&](void* handler) { (static_cast<H*>(handler)->*method)(data); });
}

// The object itself or the nearest ancestor with a handler of H, or null.
template <class H>
SceneObject* GetEventHandler(SceneObject* root)
{
    for (SceneObject* o = root; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        if (CanHandle<H>(o)) return o;
    }
    return nullptr;
}

// Sends the event to the nearest handler at or above root; returns the object that took it.
template <class H, class D>
SceneObject* ExecuteHierarchy(SceneObject* root, D& data, void (H::*method)(D&))
{
    SceneObject* handler = GetEventHandler<H>(root);
    if (handler) Execute(handler, data, method);
    return handler;
}

}  // namespace Engine::UI
