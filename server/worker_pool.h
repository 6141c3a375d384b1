// WorkerPool: a fixed set of threads for the blocking work (database transactions, password hashes) that the
// event loop must never run itself. Jobs beyond the threads wait in the order they came, never refused.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace arcade {

class WorkerPool {
public:
    explicit WorkerPool(int threads);
    /// Waits for the jobs running; jobs still queued are dropped unrun.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// Runs `job` on a worker once every job submitted before it has started. Safe from any thread.
    void Submit(std::function<void()> job);

    int Size() const { return static_cast<int>(_threads.size()); }
    int Busy() const;
    size_t Queued() const;

private:
    void Work();

    mutable std::mutex _lock;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _queue;
    int _busy = 0;
    bool _closing = false;
    std::vector<std::thread> _threads;
};

} // namespace arcade
