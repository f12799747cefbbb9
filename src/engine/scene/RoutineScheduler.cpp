#include "engine/scene/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {

// Time waits end within this margin, so that 0.5 s at 1/60 s per frame is 30 frames, not 31.
constexpr double kTimeSlack = 1e-5;

uint64_t nextTaskId = 1;
int resumeDepth = 0;  // inside ResumeAll: tasks are swept afterwards, not while iterating

}  // namespace

std::vector<std::unique_ptr<RoutineScheduler::Task>>& RoutineScheduler::Tasks()
{
    static std::vector<std::unique_ptr<Task>> tasks;
    return tasks;
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine)
{
    if (!routine.valid()) return {};
    auto task = std::make_unique<Task>();
    task->id = nextTaskId++;
    task->owner = &owner;
    task->stack.push_back(routine.Release());
    Task& t = *task;
    Tasks().push_back(std::move(task));
    ++owner.routineCount_;
    Step(t);
    const RoutineId id{t.ended ? 0 : t.id};
    if (resumeDepth == 0) Sweep();
    return id;
}

bool RoutineScheduler::Ready(const Routine::promise_type& p)
{
    switch (p.wait) {
    case RoutineWait::Frame: return Time::frameCount() > p.frame;
    case RoutineWait::Seconds: return static_cast<double>(Time::time()) + kTimeSlack >= p.resumeAt;
    case RoutineWait::RealSeconds: return static_cast<double>(Time::unscaledTime()) + kTimeSlack >= p.resumeAt;
    case RoutineWait::Until: return !p.until || p.until();
    case RoutineWait::None:
    case RoutineWait::Inner: return false;
    }
    return false;
}

// Resumes the innermost frame; finished frames hand control back to the frame awaiting them,
// newly awaited inner routines start at once.
void RoutineScheduler::Step(Task& task)
{
    task.running = true;
    while (!task.ended && !task.stack.empty()) {
        Routine::Handle h = task.stack.back();
        Routine::promise_type& p = h.promise();
        p.wait = RoutineWait::None;
        p.until = nullptr;
        h.resume();
        if (h.done()) {
            const bool failed = p.failed;
            h.destroy();
            task.stack.pop_back();
            if (failed) task.ended = true;
            continue;
        }
        if (p.wait == RoutineWait::Inner) {
            if (p.inner) task.stack.push_back(p.inner);  // an empty routine is no wait
            p.inner = nullptr;
            continue;
        }
        if (p.wait == RoutineWait::Until && Ready(p)) continue;
        break;
    }
    task.running = false;
    if (task.stack.empty()) task.ended = true;
    if (task.ended) End(task);
}

// Frees the frames, innermost first; a running task is ended when its resume returns.
void RoutineScheduler::End(Task& task)
{
    task.ended = true;
    if (task.running) return;
    while (!task.stack.empty()) {
        task.stack.back().destroy();
        task.stack.pop_back();
    }
    if (task.owner) {
        --task.owner->routineCount_;
        task.owner = nullptr;
    }
}

void RoutineScheduler::Stop(Component& owner, RoutineId id)
{
    for (auto& t : Tasks()) {
        if (t->owner == &owner && t->id == id.value) End(*t);
    }
    if (resumeDepth == 0) Sweep();
}

void RoutineScheduler::StopAll(Component& owner)
{
    if (owner.routineCount_ == 0) return;
    for (auto& t : Tasks()) {
        if (t->owner == &owner) End(*t);
    }
    if (resumeDepth == 0) Sweep();
}

void RoutineScheduler::ResumeAll()
{
    ++resumeDepth;
    // Routines started during this pass have already run to their first wait.
    const size_t count = Tasks().size();
    for (size_t k = 0; k < count; ++k) {
        Task& t = *Tasks()[k];
        if (!t.ended && Ready(t.stack.back().promise())) Step(t);
    }
    --resumeDepth;
    Sweep();
}

void RoutineScheduler::Sweep()
{
    std::erase_if(Tasks(), [](const std::unique_ptr<Task>& t) { return t->ended && !t->running; });
}

size_t RoutineScheduler::Count()
{
    size_t n = 0;
    for (const auto& t : Tasks()) n += t->ended ? 0 : 1;
    return n;
}

void RoutineScheduler::Clear()
{
    for (auto& t : Tasks()) {
        t->running = false;
        End(*t);
    }
    Tasks().clear();
}

}  // namespace Engine
