// AudioService: the world's audio backend (silent until the app asks for the device) and its per-frame clock.
#pragma once
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/scene/world.h"

namespace engine {

class AudioService : public Service {
public:
    /// Starts with the silent backend.
    explicit AudioService(World& world);
    ~AudioService() override;

    AudioBackend& Backend() { return *_backend; }
    /// Replaces the backend (at start-up, before anything plays): sounds of the old one end.
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    /// The silent backend in use, or null (tests look at its voices).
    SilentAudioBackend* Silent() { return dynamic_cast<SilentAudioBackend*>(_backend.get()); }

private:
    World& _world;
    int _system = 0;
    std::unique_ptr<AudioBackend> _backend;
};

} // namespace engine
