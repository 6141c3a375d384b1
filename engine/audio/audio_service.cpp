// The backend's clock runs in the input phase, first in the frame, so a sound started during frame N has
// played exactly the frames after N when it is asked about.
#include "engine/audio/audio_service.h"

#include "engine/core/log.h"

namespace engine {

AudioService::AudioService(World& world) : _world(world), _backend(std::make_unique<SilentAudioBackend>()) {
    _system = _world.AddSystem(Phase::Input, [this](float dt) { _backend->Advance(dt); });
}

AudioService::~AudioService() {
    _world.RemoveSystem(_system);
}

void AudioService::UseBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend)
        return;
    _backend = std::move(backend);
    Log::Info("Audio backend: " + _backend->Name());
}

} // namespace engine
