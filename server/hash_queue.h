// HashQueue: work that must not run more than so many at a time (a password hash takes 64 MiB), served first
// come, first served; the rest wait, nothing is refused.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "server/passwords.h"

namespace arcade {

// Tickets in the order of arrival; a ticket runs once fewer than `slots` tickets before it are still unfinished,
// so the queue is served strictly in order.
class HashQueue {
public:
    explicit HashQueue(int slots) : _slots(slots) {}

    template <class F> auto Run(F&& work) {
        {
            std::unique_lock guard(_lock);
            const uint64_t ticket = _issued++;
            _turn.wait(guard, [&] { return ticket < _finished + static_cast<uint64_t>(_slots); });
            ++_running;
        }
        struct Done {
            HashQueue* q;
            ~Done() {
                {
                    std::lock_guard guard(q->_lock);
                    ++q->_finished;
                    --q->_running;
                }
                q->_turn.notify_all();
            }
        } done{this};
        return work();
    }

    HashQueueStats Stats() {
        std::lock_guard guard(_lock);
        return {_running, static_cast<int>(_issued - _finished) - _running};
    }

    int Slots() const { return _slots; }

private:
    const int _slots;
    std::mutex _lock;
    std::condition_variable _turn;
    uint64_t _issued = 0;
    uint64_t _finished = 0;
    int _running = 0;
};

} // namespace arcade
