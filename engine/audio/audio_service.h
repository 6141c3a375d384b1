// AudioService: the world's audio backend (silent until the app asks for the device) and its per-frame clock. The
// device opens on a worker thread; the frames go on meanwhile with the silent backend.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/backend_opening.h"
#include "engine/scene/world.h"

namespace engine {

class AudioService : public Service {
public:
    /// Starts with the silent backend.
    explicit AudioService(World& world);
    /// Waits for an opening still under way (and closes what it opened).
    ~AudioService() override;

    AudioBackend& Backend() { return *_backend; }
    /// Replaces the backend at once: every sound of the old one ends (tests put a recording backend here).
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    /// The silent backend in use, or null (tests look at its voices).
    SilentAudioBackend* Silent() { return dynamic_cast<SilentAudioBackend*>(_backend.get()); }

    /// Starts opening the sound device without waiting for it: SDL2_mixer on SDL's audio driver, else on SDL's
    /// dummy driver (so channel timing still works), else sound stays silent. Either fallback logs one warning.
    void OpenDevice();
    /// How OpenDevice makes one try (it may be called twice, the second time on SDL's dummy driver); tests put a
    /// fake here that blocks or fails.
    void SetDeviceOpener(BackendOpener opener) { _deviceOpener = std::move(opener); }
    /// Clips an opened device makes ready on the opening's worker before it is handed over (the sound table), so
    /// neither the hand-over nor a clip's first play in a game renders and loads it on the main thread. Clips
    /// given after an opening started are made ready at their first play.
    void PrepareOnDevice(std::vector<ClipPtr> clips) { _toPrepare = std::move(clips); }

    /// Called on the main thread once an opening has been applied: opened, or not and why.
    using OpenDone = std::function<void(bool opened, const std::string& error)>;
    /// Runs `open` on a worker thread; the main thread never waits for it. At the first frame after it finished
    /// (input phase), its backend replaces the current one: each channel's clip that still plays starts again on
    /// it from its beginning, so music and loops sound once the device is ready, while one-shots started before
    /// are dropped (a tap heard late is worse than none). Without a backend the current one stays. Then `done`
    /// runs (it may start the next opening). One opening at a time.
    void OpenBackend(BackendOpener open, OpenDone done);
    /// True from OpenBackend until its result has been applied.
    bool Opening() const { return _opening != nullptr; }
    /// Blocks until the worker has finished (tests). Its result is still applied by the next frame.
    void WaitForOpening();

private:
    void ApplyFinishedOpening();
    void Switch(std::unique_ptr<AudioBackend> backend);

    World& _world;
    int _system = 0;
    std::unique_ptr<AudioBackend> _backend;
    BackendOpener _deviceOpener;
    std::vector<ClipPtr> _toPrepare;
    OpenDone _done;
    std::unique_ptr<BackendOpening> _opening; // after _backend: a late backend is closed before the current one
};

} // namespace engine
