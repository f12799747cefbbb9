#pragma once
// Private to the assets module: the one thread that reads files for asynchronous requests, one
// job at a time in the order they came. Jobs touch only what they were given.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Engine {

class LoadingWorker {
public:
    using Job = std::function<void()>;

    static LoadingWorker& Shared();

    LoadingWorker() = default;
    ~LoadingWorker();
    LoadingWorker(const LoadingWorker&) = delete;
    LoadingWorker& operator=(const LoadingWorker&) = delete;

    void Push(Job job);
    // While true the worker holds before its next job.
    void Suspend(bool suspended);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool suspended_ = false;
    bool quitting_ = false;
    std::thread thread_; // started with the first job
};

} // namespace Engine
