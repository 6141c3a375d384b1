// BackendOpening: one audio backend being opened on a worker thread. Opening a sound device can take a while (a
// slow sound server, a driver probing for a card), and the frame loop must not stand still meanwhile.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

struct SDL_Thread;

namespace engine {

/// What one try at opening a backend gave: the backend, or none and why.
struct BackendAttempt {
    std::unique_ptr<AudioBackend> backend;
    std::string error;
};

/// One try at opening a backend. It runs on a worker thread, so it must not log nor touch what the main thread
/// uses (the world, the environment, SDL hints); an exception it throws becomes the attempt's error.
using BackendOpener = std::function<BackendAttempt()>;

class BackendOpening {
public:
    /// Starts `open` on a worker thread at once (on this thread, when no thread can be made).
    explicit BackendOpening(BackendOpener open);
    /// Waits for the worker; a backend it opened that was never taken is closed here, on the calling thread.
    ~BackendOpening();
    BackendOpening(const BackendOpening&) = delete;
    BackendOpening& operator=(const BackendOpening&) = delete;

    /// True once the worker has finished; never waits.
    bool Finished() const { return _finished.load(std::memory_order_acquire); }
    /// Blocks until the worker has finished.
    void Wait();
    /// The worker's result, once Finished (it waits otherwise). Call once.
    BackendAttempt Take();

private:
    static int Run(void* self);
    void Open();

    BackendOpener _open;
    BackendAttempt _result;
    std::atomic<bool> _finished{false};
    SDL_Thread* _worker = nullptr;
};

} // namespace engine
