// SDL2_mixer backend. Clips become chunks through an in-memory WAV, so SDL converts them to whatever format the
// device accepted; a channel's volume is set before its chunk starts, so no buffer plays at a stale volume.
#include "engine/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/core/assert.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"

namespace engine {
namespace {
std::atomic<bool> g_open{false}; // Open may run on a worker thread
constexpr int kInitialChannels = 16;

// Runs on the device's worker thread. SDL counts the starts and stops of each subsystem (audio also counts one
// for events) without a lock, so the main thread must start or stop none meanwhile; it does so only before the
// first frame and after the world, which waits for this thread, is gone. SDL keeps its error text per thread, so
// it is read here.
bool TryOpen(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error)
            *error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels, 1024) != 0) {
        if (error)
            *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void PutLE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> WavImage(const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    PutLE(out, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLE(out, 16, 4);
    PutLE(out, 1, 2); // PCM
    PutLE(out, AudioClip::kChannels, 2);
    PutLE(out, AudioClip::kSampleRate, 4);
    PutLE(out, AudioClip::kSampleRate * AudioClip::kChannels * 2, 4);
    PutLE(out, AudioClip::kChannels * 2, 2);
    PutLE(out, 16, 2);
    tag("data");
    PutLE(out, dataBytes, 4);
    for (int16_t s : samples)
        PutLE(out, static_cast<uint16_t>(s), 2);
    return out;
}

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}
} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string* error) {
    const bool wasOpen = g_open.exchange(true);
    ENGINE_ASSERT(!wasOpen, "open one mixer backend at a time (the world's AudioService holds it)");
    if (!TryOpen(error)) {
        g_open = false;
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    Mix_AllocateChannels(kInitialChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(driver ? driver : "unknown"));
}

bool MixerAudioBackend::OnDummyDriver() {
    const char* driver = SDL_GetHint(SDL_HINT_AUDIODRIVER); // the environment variable of that name, or the hint
    return driver && std::strcmp(driver, "dummy") == 0;
}

void MixerAudioBackend::UseDummyDriver() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
}

MixerAudioBackend::MixerAudioBackend(std::string driver)
    : _driver(std::move(driver)), _channelVoice(kInitialChannels, 0) {}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [key, cached] : _chunks)
        Mix_FreeChunk(cached.chunk);
    _chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

Mix_Chunk* MixerAudioBackend::LoadChunk(const ClipPtr& clip) {
    if (auto it = _chunks.find(clip.get()); it != _chunks.end())
        return it->second.chunk;
    const auto image = WavImage(clip->Samples());
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(image.data(), static_cast<int>(image.size())), 1);
    if (chunk)
        _chunks.emplace(clip.get(), Cached{clip, chunk});
    return chunk;
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const ClipPtr& clip) {
    Mix_Chunk* chunk = LoadChunk(clip);
    if (!chunk)
        Log::Error("Clip '" + clip->Name() + "' could not be loaded into the mixer: " + Mix_GetError());
    return chunk;
}

int MixerAudioBackend::FreeChannel() {
    for (size_t ch = 0; ch < _channelVoice.size(); ++ch) {
        if (!Mix_Playing(static_cast<int>(ch)))
            return static_cast<int>(ch);
    }
    const int grown = static_cast<int>(_channelVoice.size()) * 2;
    if (Mix_AllocateChannels(grown) != grown)
        return -1;
    const int first = static_cast<int>(_channelVoice.size());
    _channelVoice.resize(grown, 0);
    return first;
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
    if (voice == 0)
        return -1;
    for (size_t ch = 0; ch < _channelVoice.size(); ++ch) {
        if (_channelVoice[ch] == voice)
            return static_cast<int>(ch);
    }
    return -1;
}

VoiceId MixerAudioBackend::Start(const ClipPtr& clip, bool loop, float volume) {
    if (!clip || clip->Frames() <= 0)
        return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk)
        return 0;
    const int ch = FreeChannel();
    if (ch < 0) {
        Log::Warning("No free mixer channel for '" + clip->Name() + "'");
        return 0;
    }
    Mix_Volume(ch, MixVolume(volume));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("Clip '" + clip->Name() + "' did not start: " + Mix_GetError());
        return 0;
    }
    const VoiceId id = NextVoiceId();
    _channelVoice[ch] = id;
    return id;
}

void MixerAudioBackend::Stop(VoiceId voice) {
    const int ch = ChannelOf(voice);
    if (engine::Expected(ch < 0))
        return;
    Mix_HaltChannel(ch);
    _channelVoice[ch] = 0;
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (const int ch = ChannelOf(voice); ch >= 0)
        Mix_Volume(ch, MixVolume(volume));
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
    const int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

} // namespace engine
