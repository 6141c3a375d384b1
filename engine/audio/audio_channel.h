// AudioChannel: a playback channel on a scene object: one clip played (looping or not) plus any number of
// overlapping one-shots, all under one volume. Sound stops when the channel is disabled or destroyed.
#pragma once
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/scene/component.h"

namespace engine {

class AudioChannel : public Component {
public:
    /// Assigning another clip stops the one playing (one-shots go on).
    void SetClip(ClipPtr clip);
    const ClipPtr& Clip() const { return _clip; }
    /// Read by the next Play.
    void SetLoop(bool loop) { _loop = loop; }
    bool Loop() const { return _loop; }
    /// 0..1 (clamped); applies at once to the clip and the one-shots playing.
    void SetVolume(float volume);
    float Volume() const { return _volume; }

    /// Plays the clip from its start, replacing what the channel played (one-shots go on). No clip: nothing.
    void Play();
    /// Stops the clip and every one-shot.
    void Stop();
    /// True while the clip started by Play sounds (one-shots do not count).
    bool IsPlaying() const;
    /// Plays a clip once over whatever plays, at the channel's volume times volumeScale.
    void PlayOneShot(const ClipPtr& clip, float volumeScale = 1.f);
    /// One-shots still sounding.
    int OneShotsPlaying() const;
    /// Seconds; 0 without a clip.
    float ClipLength() const { return _clip ? _clip->Length() : 0.f; }

    /// Called by AudioService when the world's backend has been replaced by a newly opened one: the clip, if it
    /// still played on `previous`, starts again from its beginning on the new one; one-shots are dropped.
    void BackendReplaced(AudioBackend& previous);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    AudioBackend* Backend() const;
    void Prune();

    ClipPtr _clip;
    bool _loop = false;
    float _volume = 1.f;
    VoiceId _voice = 0;
    std::vector<OneShot> _oneShots;
};

} // namespace engine
