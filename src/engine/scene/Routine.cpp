/*
 * Owns coroutine frames and turns each co_await into a wait record in the promise. Each
 * await_transform stores the kind of wait and its data, then suspends; RoutineScheduler reads the
 * record to decide when to resume.
 */
#include "engine/scene/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <exception>

namespace Engine {

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine()
{
    if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception()
{
    failed = true;
    // Rethrown to learn its type. Nothing propagates out of here; the scheduler reads failed and
    // ends the whole task.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(fmt::format("Exception in a routine: {}", e.what()));
    } catch (...) {
        Log::Exception("Exception in a routine");
    }
}

std::suspend_always Routine::promise_type::await_transform(NextFrame)
{
    wait = RoutineWait::Frame;
    // Ready asks for a greater frame count, so a wait made in frame 10 ends in frame 11.
    frame = Time::frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w)
{
    wait = RoutineWait::Seconds;
    resumeAt = static_cast<double>(Time::time()) + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w)
{
    wait = RoutineWait::RealSeconds;
    resumeAt = static_cast<double>(Time::unscaledTime()) + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w)
{
    wait = RoutineWait::Until;
    until = std::move(w.condition);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine inner)
{
    wait = RoutineWait::Inner;
    // Released so that the parameter's destructor does not free the frame the scheduler is about
    // to run.
    this->inner = inner.Release();
    return {};
}

}  // namespace Engine
