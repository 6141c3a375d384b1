// RecordingAudioSink: a silent audio backend that also keeps the name of every clip it is asked to start. The
// audio table names each clip by its key, so a client test can tell which sound keys played, in order.
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_service.h"

namespace Base::test {

class RecordingAudioSink final : public engine::AudioBackend {
public:
    std::string Name() const override { return "recording"; }
    engine::VoiceId Start(const engine::ClipPtr& clip, bool loop, float volume) override {
        if (clip)
            started.push_back(clip->Name());
        return _silent.Start(clip, loop, volume);
    }
    void Stop(engine::VoiceId voice) override { _silent.Stop(voice); }
    void SetVolume(engine::VoiceId voice, float volume) override { _silent.SetVolume(voice, volume); }
    bool IsPlaying(engine::VoiceId voice) const override { return _silent.IsPlaying(voice); }
    void Advance(float seconds) override { _silent.Advance(seconds); }

    int Count(const std::string& key) const {
        return static_cast<int>(std::count(started.begin(), started.end(), key));
    }

    /// Clip names (sound and music keys) in the order they were started.
    std::vector<std::string> started;

private:
    engine::SilentAudioBackend _silent;
};

/// Puts a recording sink behind the world's audio (the world owns it); what played before goes silent.
inline RecordingAudioSink& RecordAudio(engine::World& world) {
    auto sink = std::make_unique<RecordingAudioSink>();
    RecordingAudioSink& ref = *sink;
    world.GetService<engine::AudioService>().UseBackend(std::move(sink));
    return ref;
}

} // namespace Base::test
