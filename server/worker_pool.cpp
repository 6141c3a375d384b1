/*
 * Runs submitted jobs on a fixed set of threads. Submit appends to a shared queue and wakes one
 * worker; Work takes jobs from the front and runs them with the lock released, so that others can
 * submit or read the counters meanwhile. The destructor empties the queue, wakes all workers and
 * joins them.
 */
#include "server/worker_pool.h"

#include <algorithm>

#include "engine/core/guard.h"

namespace arcade {

WorkerPool::WorkerPool(int threads) {
    // Zero or less still gives one worker; with none, jobs would never run.
    const int count = std::max(1, threads);
    _threads.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        _threads.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(_lock);
        _closing = true;
        _queue.clear();
    }
    _wake.notify_all();
    for (auto& t : _threads)
        t.join();
}

void WorkerPool::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(_lock);
        _queue.push_back(std::move(job));
    }
    _wake.notify_one();
}

int WorkerPool::Busy() const {
    std::lock_guard lock(_lock);
    return _busy;
}

size_t WorkerPool::Queued() const {
    std::lock_guard lock(_lock);
    return _queue.size();
}

void WorkerPool::Work() {
    std::unique_lock lock(_lock);
    for (;;) {
        _wake.wait(lock, [this] { return _closing || !_queue.empty(); });
        if (engine::Expected(_closing))
            return;
        std::function<void()> job = std::move(_queue.front());
        _queue.pop_front();
        ++_busy;
        lock.unlock();
        job();
        job = nullptr; // whatever the job holds goes before the next one starts
        lock.lock();
        --_busy;
    }
}

} // namespace arcade
