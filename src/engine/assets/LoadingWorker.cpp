/*
 * Runs queued jobs one after another on a single background thread. Push appends to the queue and
 * starts the thread on first use, Run takes from the front, and one mutex guards the queue and
 * both flags.
 */
#include "engine/assets/LoadingWorker.h"

#include <utility>

namespace Engine {

LoadingWorker& LoadingWorker::Shared()
{
    static LoadingWorker worker;
    return worker;
}

LoadingWorker::~LoadingWorker()
{
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void LoadingWorker::Push(Job job)
{
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
}

void LoadingWorker::Suspend(bool suspended)
{
    {
        std::lock_guard lock(mutex_);
        suspended_ = suspended;
    }
    wake_.notify_all();
}

void LoadingWorker::Run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quitting_ || (!suspended_ && !queue_.empty()); });
            // Tested before the queue is touched, so jobs still waiting at shutdown are dropped
            // unrun.
            if (quitting_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs without the lock, so Push and Suspend need not wait for a slow job.
        job();
    }
}

} // namespace Engine
