// The silent backend, and the voice ids all backends share.
#include "engine/audio/audio_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/guard.h"
#include "engine/core/log.h"

namespace engine {

VoiceId AudioBackend::NextVoiceId() {
    // One counter serves every backend in the process, so an id from a replaced backend matches no
    // voice of the new one. Incrementing before returning makes the first id 1 and leaves 0 free
    // to mean nothing.
    static VoiceId next = 0;
    return ++next;
}

VoiceId SilentAudioBackend::Start(const ClipPtr& clip, bool loop, float volume) {
    // Empty clips must stay out: a looping voice of length zero would make fmod in Advance return
    // NaN.
    if (!clip || clip->Frames() <= 0)
        return 0;
    const VoiceId id = NextVoiceId();
    _voices.push_back({id, clip, loop, std::clamp(volume, 0.f, 1.f), 0.0});
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    std::erase_if(_voices, [voice](const Voice& v) { return v.id == voice; });
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    for (auto& v : _voices) {
        if (v.id == voice)
            v.volume = std::clamp(volume, 0.f, 1.f);
    }
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    return voice != 0 && Find(voice) != nullptr;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
    for (const auto& v : _voices) {
        if (v.id == voice)
            return &v;
    }
    return nullptr;
}

void SilentAudioBackend::Advance(float seconds) {
    if (engine::Expected(seconds <= 0.f))
        return;
    for (auto& v : _voices) {
        v.position += seconds;
        const double length = v.clip->Length();
        // A 0.5 s loop at 0.45 s that advances by 0.1 s lands at 0.05 s, keeping the overshoot.
        if (v.loop)
            v.position = std::fmod(v.position, length);
    }
    // Looping voices stay until Stop removes them.
    std::erase_if(_voices, [](const Voice& v) { return !v.loop && v.position >= v.clip->Length(); });
}

} // namespace engine
