#pragma once
// Routines: C++20 coroutines that span frames, owned by a component.
//
//     Routine CoShow() {
//         co_await WaitForSeconds{0.5f};      // scaled game time
//         co_await NextFrame{};               // the next frame
//         co_await CoFade();                  // resumes when CoFade has ended
//     }
//     StartRoutine(CoShow());                 // runs at once up to the first wait
//
// The engine resumes waiting routines once per frame, after the per-frame updates. An inner
// routine starts at once when awaited; when it ends without waiting, the outer one goes on at
// once. A routine ends when its owner is destroyed or its owner's object becomes inactive,
// and on StopRoutine/StopAllRoutines; its frame is freed then. An exception that escapes a
// routine is logged (Log::Exception) and ends it, with the routines that await it.

#include <coroutine>
#include <cstdint>
#include <functional>

namespace Engine {

struct NextFrame {};
struct WaitForSeconds {
    float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
// Checked once per frame in the routine phase (and once at once).
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    // Gives the coroutine up to the scheduler (which then frees it).
    Handle Release()
    {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    struct Awaiter;

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

enum class RoutineWait { None, Frame, Seconds, RealSeconds, Until, Inner };

struct Routine::promise_type {
    RoutineWait wait = RoutineWait::None;
    int64_t frame = 0;
    double resumeAt = 0.0;
    std::function<bool()> until;
    Handle inner;
    bool failed = false;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(Routine inner);
};

// Identifies a started routine for StopRoutine; false when nothing was started.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

}  // namespace Engine
