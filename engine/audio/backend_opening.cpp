// The worker is an SDL thread, not a std::thread: SDL keeps per-thread data (its error text) that it frees only
// when a thread it made ends. The worker writes the result and then raises the flag (release); the main thread
// reads the flag (acquire) and joins before it takes the result, so the result is never shared while the worker
// runs.
#include "engine/audio/backend_opening.h"

#include <SDL.h>

#include <exception>

namespace engine {

BackendOpening::BackendOpening(BackendOpener open) : _open(std::move(open)) {
    _worker = SDL_CreateThread(&BackendOpening::Run, "audio-open", this);
    if (!_worker)
        Open();
}

BackendOpening::~BackendOpening() {
    Wait();
}

int BackendOpening::Run(void* self) {
    static_cast<BackendOpening*>(self)->Open();
    return 0;
}

void BackendOpening::Open() {
    try {
        _result = _open();
    } catch (const std::exception& e) {
        _result = {nullptr, e.what()};
    } catch (...) {
        _result = {nullptr, "unknown exception"};
    }
    _finished.store(true, std::memory_order_release);
}

void BackendOpening::Wait() {
    if (_worker) {
        SDL_WaitThread(_worker, nullptr);
        _worker = nullptr;
    }
}

BackendAttempt BackendOpening::Take() {
    Wait();
    return std::move(_result);
}

} // namespace engine
