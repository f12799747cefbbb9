#pragma once
// Private to the scene module: the running routines. Each task is a stack of coroutine frames,
// the outermost routine at the bottom and the one it awaits above it.

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

#include <memory>
#include <vector>

namespace Engine {

class RoutineScheduler {
public:
    static RoutineId Start(Component& owner, Routine routine);
    static void Stop(Component& owner, RoutineId id);
    static void StopAll(Component& owner);
    static void ResumeAll();  // once per frame, after Update
    static size_t Count();
    static void Clear();

private:
    struct Task {
        uint64_t id = 0;
        Component* owner = nullptr;
        std::vector<Routine::Handle> stack;
        bool running = false;
        bool ended = false;
    };
    static std::vector<std::unique_ptr<Task>>& Tasks();
    static void Step(Task& task);
    static bool Ready(const Routine::promise_type& p);
    static void End(Task& task);
    static void Sweep();
};

}  // namespace Engine
