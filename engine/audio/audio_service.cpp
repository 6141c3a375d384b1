// The backend's clock runs in the input phase, first in the frame, so a sound started during frame N has
// played exactly the frames after N when it is asked about. A backend opened on the worker is switched to at the
// same point, before anything of that frame plays.
#include "engine/audio/audio_service.h"

#include "engine/audio/audio_channel.h"
#include "engine/audio/mixer_backend.h"
#include "engine/core/assert.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"

namespace engine {

AudioService::AudioService(World& world)
    : _world(world), _backend(std::make_unique<SilentAudioBackend>()), _deviceOpener([] {
          BackendAttempt attempt;
          attempt.backend = MixerAudioBackend::Open(&attempt.error);
          return attempt;
      }) {
    _system = _world.AddSystem(Phase::Input, [this](float dt) {
        ApplyFinishedOpening();
        _backend->Advance(dt);
    });
}

AudioService::~AudioService() {
    _world.RemoveSystem(_system);
}

void AudioService::UseBackend(std::unique_ptr<AudioBackend> backend) {
    if (engine::Expected(!backend))
        return;
    _backend = std::move(backend);
    Log::Info("Audio backend: " + _backend->Name());
}

void AudioService::OpenDevice() {
    OpenBackend(_deviceOpener, [this](bool opened, const std::string& error) {
        if (engine::Expected(opened))
            return;
        if (MixerAudioBackend::OnDummyDriver()) {
            Log::Warning("No audio output could be opened (" + error + "); sound stays silent");
            return;
        }
        // Machines without a sound card: SDL picks a driver that then fails to open; the dummy driver keeps the
        // mixer (and so channel timing) working. The switch is made here, on the main thread, with no worker
        // running: the worker must not change the environment that the main thread reads.
        MixerAudioBackend::UseDummyDriver();
        OpenBackend(_deviceOpener, [error](bool dummyOpened, const std::string& dummyError) {
            if (dummyOpened) {
                Log::Warning("No sound device opened (" + error + "); using SDL's dummy audio driver");
            } else {
                Log::Warning("No audio output could be opened (" + error + "; on SDL's dummy driver: " + dummyError +
                             "); sound stays silent");
            }
        });
    });
}

void AudioService::OpenBackend(BackendOpener open, OpenDone done) {
    ENGINE_ASSERT(!_opening, "wait for one opening to be applied before starting the next (pass it in `done`)");
    _done = std::move(done);
    _opening = std::make_unique<BackendOpening>([open = std::move(open), clips = _toPrepare] {
        BackendAttempt attempt = open();
        if (attempt.backend) {
            for (const ClipPtr& clip : clips)
                attempt.backend->Prepare(clip);
        }
        return attempt;
    });
}

void AudioService::WaitForOpening() {
    if (_opening)
        _opening->Wait();
}

void AudioService::ApplyFinishedOpening() {
    if (engine::Expected(!_opening || !_opening->Finished()))
        return;
    BackendAttempt attempt = _opening->Take();
    _opening.reset();
    OpenDone done = std::move(_done);
    _done = nullptr;
    const bool opened = attempt.backend != nullptr;
    if (opened)
        Switch(std::move(attempt.backend));
    if (done)
        done(opened, attempt.error);
}

void AudioService::Switch(std::unique_ptr<AudioBackend> backend) {
    std::unique_ptr<AudioBackend> previous = std::move(_backend);
    _backend = std::move(backend);
    Log::Info("Audio backend: " + _backend->Name());
    for (AudioChannel* channel : _world.FindObjectsOfType<AudioChannel>(true))
        channel->BackendReplaced(*previous);
}

} // namespace engine
