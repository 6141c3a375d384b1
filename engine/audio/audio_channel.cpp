// Playback channel over the world's backend.
#include "engine/audio/audio_channel.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_service.h"
#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

void AudioChannel::Awake() {
    _oneShots.reserve(8); // one-shots overlapping in play (blasts, hits) find their room made
}

AudioBackend* AudioChannel::Backend() const {
    // Looked up at each call and not kept, because the service can replace the backend while the
    // channel lives.
    return &GetWorld().GetService<AudioService>().Backend();
}

void AudioChannel::SetClip(ClipPtr clip) {
    // Compares pointers, so setting the clip already assigned lets it play on.
    if (engine::Expected(clip == _clip))
        return;
    // Stopping here keeps the rule that a nonzero _voice was started from the current _clip, which
    // BackendReplaced relies on.
    if (_voice) {
        if (auto* b = Backend())
            b->Stop(_voice);
        _voice = 0;
    }
    _clip = std::move(clip);
}

void AudioChannel::SetVolume(float volume) {
    // clamp would pass NaN through, so it is turned into silence first.
    _volume = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
    auto* b = Backend();
    if (engine::Expected(!b))
        return;
    if (_voice)
        b->SetVolume(_voice, _volume);
    Prune();
    // Each one-shot keeps its own scale: a channel at 0.5 and a scale of 0.4 give 0.2.
    for (const auto& o : _oneShots)
        b->SetVolume(o.voice, _volume * o.scale);
}

void AudioChannel::Play() {
    auto* b = Backend();
    if (engine::Expected(!b || !IsActiveAndEnabled()))
        return;
    if (_voice)
        b->Stop(_voice);
    // Without a clip the old voice has still been stopped, and the channel is left with none.
    _voice = _clip ? b->Start(_clip, _loop, _volume) : 0;
}

void AudioChannel::Stop() {
    auto* b = Backend();
    if (engine::Expected(!b))
        return;
    if (_voice)
        b->Stop(_voice);
    _voice = 0;
    for (const auto& o : _oneShots)
        b->Stop(o.voice);
    _oneShots.clear();
}

bool AudioChannel::IsPlaying() const {
    auto* b = Backend();
    return b && _voice && b->IsPlaying(_voice);
}

void AudioChannel::PlayOneShot(const ClipPtr& clip, float volumeScale) {
    auto* b = Backend();
    if (engine::Expected(!b || !clip || !IsActiveAndEnabled()))
        return;
    // Dropping finished voices before each new one keeps the list from growing over a long game.
    Prune();
    const float scale = std::clamp(volumeScale, 0.f, 1.f);
    // A start that fails returns 0 and is not recorded.
    if (VoiceId v = b->Start(clip, false, _volume * scale))
        _oneShots.push_back({v, scale});
}

int AudioChannel::OneShotsPlaying() const {
    auto* b = Backend();
    if (!b)
        return 0;
    return static_cast<int>(
        std::count_if(_oneShots.begin(), _oneShots.end(), [b](const OneShot& o) { return b->IsPlaying(o.voice); }));
}

void AudioChannel::Prune() {
    auto* b = Backend();
    if (engine::Expected(!b))
        return;
    std::erase_if(_oneShots, [b](const OneShot& o) { return !b->IsPlaying(o.voice); });
}

void AudioChannel::BackendReplaced(AudioBackend& previous) {
    // Asked of the previous backend, since the new one does not know this id, and before _voice is
    // cleared.
    const bool sounding = _voice && previous.IsPlaying(_voice);
    _voice = 0;
    _oneShots.clear(); // their voices end with the previous backend
    if (sounding)
        _voice = Backend()->Start(_clip, _loop, _volume);
}

void AudioChannel::OnDisable() {
    // Enabling the channel again does not resume the sound; Play has to be called.
    Stop();
}

} // namespace engine
