#pragma once
// Private to the scene module: the components that get Start and each update hook. A component
// is listed only while live, and leaves a hook's list the first time the base (empty) version
// of that hook runs, so hooks nobody overrides cost one call per component lifetime.

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

#include <exception>
#include <vector>

namespace Engine {

enum class HookList { Start = 0, FixedUpdate = 1, Update = 2, LateUpdate = 3 };

class ComponentLists {
public:
    static void Activate(Component& c);    // became live: queued for Start or listed for hooks
    static void Deactivate(Component& c);  // left: removed from every list
    static void RunStarts();
    static void Run(HookList list);
    static size_t Count(HookList list);
    static void Clear();

private:
    static void Add(Component& c, HookList list);
    static void Remove(Component& c, HookList list);
    static void Compact(HookList list);
    static void Call(Component& c, HookList list);
};

// Runs a hook of a component; an exception is logged and goes no further.
template <class Fn>
void CallHook(Fn&& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(fmt::format("Exception in a component hook: {}", e.what()));
    } catch (...) {
        Log::Exception("Exception in a component hook");
    }
}

}  // namespace Engine
