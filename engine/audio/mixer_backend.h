// The SDL2_mixer backend: one mixer channel per voice, so one-shots on one playback channel overlap freely.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend final : public AudioBackend {
public:
    /// Opens the sound device of SDL's current audio driver (44.1 kHz, 16-bit stereo); null when it does not open,
    /// with the reason in `error`. Safe on a worker thread: it neither logs nor changes the environment. Only one
    /// may be open at a time.
    static std::unique_ptr<MixerAudioBackend> Open(std::string* error = nullptr);
    /// True when SDL is set to its dummy audio driver. Main thread.
    static bool OnDummyDriver();
    /// Sets SDL to its dummy audio driver for the next Open. Main thread, while no Open runs: it changes the
    /// environment, which no other thread may read meanwhile.
    static void UseDummyDriver();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    std::string Name() const override { return "sdl_mixer/" + _driver; }
    /// The SDL audio driver in use ("alsa", "pulseaudio", "dummy", "disk"...).
    const std::string& Driver() const { return _driver; }
    VoiceId Start(const ClipPtr& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

private:
    explicit MixerAudioBackend(std::string driver);
    Mix_Chunk* ChunkFor(const ClipPtr& clip);
    /// The clip's chunk, loaded and kept on first use; null when the mixer refuses it. Logs nothing.
    Mix_Chunk* LoadChunk(const ClipPtr& clip);

public:
    void Prepare(const ClipPtr& clip) override { LoadChunk(clip); }
    int FreeChannel();
    int ChannelOf(VoiceId voice) const;

    struct Cached {
        ClipPtr clip; // keeps the key alive
        Mix_Chunk* chunk;
    };
    std::string _driver;
    std::unordered_map<const AudioClip*, Cached> _chunks;
    std::vector<VoiceId> _channelVoice; // per mixer channel: the voice last started on it
};

} // namespace engine
