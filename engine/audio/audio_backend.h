// Audio backends: where the voices of the playback channels sound. The SDL2_mixer backend plays them on the sound
// device; the silent one only keeps their time, so "is playing", loops and clip lengths behave the same headless.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

/// Names one started sound; unique across backends, so a stale id is harmless. 0 names nothing.
using VoiceId = uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// For the log: "silent", or "sdl_mixer/<driver>".
    virtual std::string Name() const = 0;
    /// Starts the clip from its beginning at volume 0..1; a looping voice repeats until stopped. 0 when
    /// nothing could start (no clip, an empty one, no free voice).
    virtual VoiceId Start(const ClipPtr& clip, bool loop, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    /// Takes effect at once on a playing voice.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// Called every frame with the unscaled frame time (sound does not slow down with the game clock).
    virtual void Advance(float /*seconds*/) {}
    /// Makes the clip ready to start at once (rendered and loaded), so its first Start in a game does no work.
    /// Called on the opening's worker before the backend is handed over, so it must touch nothing else.
    virtual void Prepare(const ClipPtr& /*clip*/) {}

protected:
    static VoiceId NextVoiceId();
};

class SilentAudioBackend final : public AudioBackend {
public:
    SilentAudioBackend() { _voices.reserve(32); } // the voices of a busy scene, so a sound in play allocates none
    struct Voice {
        VoiceId id;
        ClipPtr clip;
        bool loop;
        float volume;
        double position; // seconds into the clip
    };

    std::string Name() const override { return "silent"; }
    VoiceId Start(const ClipPtr& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    /// One-shots end when their clip's length has passed; loops wrap.
    void Advance(float seconds) override;

    /// The voices playing now, in start order (tests look at them).
    const std::vector<Voice>& Voices() const { return _voices; }
    const Voice* Find(VoiceId voice) const;

private:
    std::vector<Voice> _voices;
};

} // namespace engine
