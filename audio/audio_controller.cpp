// The audio controller. The music routine is a member coroutine, so it lives and dies with the controller.
#include "audio/audio_controller.h"

#include <algorithm>
#include <cmath>

#include "base/settings.h"
#include "base/text_format.h"
#include "engine/audio/audio_service.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace Base::Audio {
namespace {
float Clamp01(float v) {
    // NaN needs its own test, because std::clamp would hand it back unchanged. It counts as full
    // volume, while -0.2 becomes 0 and 1.7 becomes 1.
    return std::isnan(v) ? 1.f : std::clamp(v, 0.f, 1.f);
}

void WarnMissing(const std::string& key) {
    engine::Log::Warning(FormatText("Audio with key {0} was not found, ignoring.", key));
}
} // namespace

// ---- waiting -------------------------------------------------------------------------------------------------

AudioController::WaitForSecondsOrUntil::WaitForSecondsOrUntil(float duration, std::function<bool()> predicate)
    : targetTime(engine::GetTime().UnscaledTime() + duration), predicate(std::move(predicate)) {}

// Ends at whichever comes first, the deadline or the predicate. A wait of 1 second begun at 10 is
// over at exactly 11, since the comparison is strict. The predicate may be empty, and it is not
// asked once the time is up. Unscaled time keeps the wait independent of the game's time scale.
bool AudioController::WaitForSecondsOrUntil::keepWaiting() const {
    return targetTime > engine::GetTime().UnscaledTime() && !(predicate && predicate());
}

// ---- static entry points -------------------------------------------------------------------------------------

void AudioController::MusicPlay(const std::string& key) {
    // Without a controller the static calls do nothing, so game code may call them in scenes that
    // have no audio.
    if (Instance())
        Instance()->PlayMusic(key);
}

void AudioController::MusicStop() {
    if (Instance())
        Instance()->StopMusic();
}

void AudioController::SoundPlay(const std::string& key, bool isLoop) {
    if (engine::Expected(!Instance()))
        return;
    if (isLoop) {
        // Source -1 leaves the choice of loop channel to LoopChannelForPlay.
        Instance()->PlayLoop(key, -1);
    } else {
        Instance()->PlaySound(key);
    }
}

void AudioController::LoopPlay(const std::string& key, int32_t source) {
    if (Instance())
        Instance()->PlayLoop(key, source);
}

void AudioController::LoopStop(const std::string& key) {
    if (Instance())
        Instance()->StopLoop(key);
}

void AudioController::LoopStop(int32_t source) {
    if (Instance())
        Instance()->StopLoop(source);
}

// ---- life ----------------------------------------------------------------------------------------------------

AudioController::AudioController(std::shared_ptr<::Base::Audio::AudioContainer> container)
    : AudioContainer(std::move(container)) {}

AudioController::~AudioController() {
    // OnDestroy releases the instance too, so this has to stay harmless when it runs a second
    // time.
    ReleaseInstance();
}

void AudioController::Awake() {
    Init();
}

void AudioController::OnDestroy() {
    ReleaseInstance();
}

// The first controller to get here becomes the instance. A later one returns before it has
// channels or a routine, so its channel handles stay empty; that is one reason the methods below
// check each handle.
void AudioController::Init() {
    if (engine::Expected(Instance()))
        return;
    TakeInstance();
    if (!AudioContainer) {
        engine::Log::Error("AudioController has no audio table; no sound will play");
        // An empty table stands in for the absent one, so the rest of Init can use it without a
        // check; each lookup then finds nothing.
        AudioContainer = std::make_shared<::Base::Audio::AudioContainer>();
    }
    // Must come before SoundClips, which finds its clips through the lookups built here.
    AudioContainer->Init();
    // The sounds are rendered and loaded on the device opening's worker, not at their first play in a game.
    GetWorld().GetService<engine::AudioService>().PrepareOnDevice(AudioContainer->SoundClips());

    auto stored = Settings::Load<::Base::Audio::AudioState>(AUDIO_STORAGE_KEY);
    audioState = stored ? *stored : ::Base::Audio::AudioState{};
    audioState.SoundValue = Clamp01(audioState.SoundValue); // a hand-edited file must not push channels past 1
    audioState.MusicValue = Clamp01(audioState.MusicValue);

    engine::SceneObject& self = GetSceneObject();
    // Two music channels let a new tune start on one while the other is silenced, one channel
    // takes the one-shots, and two more let two loops run together.
    musicSource = self.AddComponent<engine::AudioChannel>().HandleAs<engine::AudioChannel>();
    musicSource2 = self.AddComponent<engine::AudioChannel>().HandleAs<engine::AudioChannel>();
    soundsSource = self.AddComponent<engine::AudioChannel>().HandleAs<engine::AudioChannel>();
    soundLoopSource = self.AddComponent<engine::AudioChannel>().HandleAs<engine::AudioChannel>();
    soundLoopSource2 = self.AddComponent<engine::AudioChannel>().HandleAs<engine::AudioChannel>();

    // Gives the new channels the stored volumes before the music routine can use them.
    UpdateEnabledMode();
    StartRoutine(MusicRoutine());
    // Only a root object is kept across scene loads; a controller placed under a parent shares
    // that parent's fate.
    if (!self.Parent())
        GetWorld().Scenes().DontDestroyOnLoad(self);
}

// ---- volumes -------------------------------------------------------------------------------------------------

void AudioController::MusicVolume(float value) {
    audioState.MusicValue = Clamp01(value);
    UpdateEnabledMode();
}

void AudioController::SoundsVolume(float value) {
    audioState.SoundValue = Clamp01(value);
    UpdateEnabledMode();
}

void AudioController::UpdateEnabledMode() {
    // Only the music channel that got the latest clip takes the music volume; the other one keeps the 0 the
    // routine gave it. Raising both would bring back a replaced tune that still plays under the current one.
    engine::AudioChannel* active = firstSourceSelected ? musicSource.Get() : musicSource2.Get();
    engine::AudioChannel* silenced = firstSourceSelected ? musicSource2.Get() : musicSource.Get();
    if (active)
        active->SetVolume(audioState.MusicValue);
    if (silenced && silenced->Clip())
        silenced->SetVolume(0.f);
    // With no clip there is nothing to bring back, so an unused channel may take the music volume
    // already.
    if (silenced && !silenced->Clip())
        silenced->SetVolume(audioState.MusicValue);
    for (auto* ch : {soundsSource.Get(), soundLoopSource.Get(), soundLoopSource2.Get()}) {
        if (ch)
            ch->SetVolume(audioState.SoundValue);
    }
    // Saved on each call, so Init also writes the state back, with the values already clamped.
    Settings::Save(AUDIO_STORAGE_KEY, audioState);
}

// ---- music ---------------------------------------------------------------------------------------------------

void AudioController::PlayMusic(const std::string& clipKey) {
    // The flag ends the routine's current wait at its next poll. PlayMusicList alone does not set
    // it, so a list given directly starts only when that wait runs out.
    musicMustBeInterrupted = true;
    PlayMusicList({clipKey});
}

void AudioController::StopMusic() {
    musicMustBeInterrupted = true;
    // An empty list sends the routine into its branch that stops both music channels.
    PlayMusicList({});
}

// Keys the table does not know are left out without a warning; if none is known, the list ends up
// empty and the music stops.
void AudioController::PlayMusicList(const std::vector<std::string>& clips) {
    musicList.clear();
    for (const auto& key : clips) {
        if (auto clip = AudioContainer ? AudioContainer->GetMusic(key) : nullptr)
            musicList.push_back(clip);
    }
    currentMusicListIndex = 0;
}

// Each pass takes the next clip, starts it on the channel not in use, and waits until the clip is
// nearly over or a request interrupts. A single clip comes round again after its full length, on
// the other channel. With two clips, a 60 second one and a crossFadeTime of 2 give a wait of 58
// seconds.
engine::Routine AudioController::MusicRoutine() {
    while (true) {
        // An empty list lands here as well, since 0 >= 0; the index is not used for it.
        if (currentMusicListIndex < 0 || currentMusicListIndex >= static_cast<int32_t>(musicList.size())) {
            currentMusicListIndex = 0;
        }
        engine::ClipPtr clip = musicList.empty() ? nullptr : musicList[currentMusicListIndex];
        // Without music the list is looked at again every second, or sooner when the flag is set.
        float waitTime = 1.f;
        if (clip) {
            engine::AudioChannel* next = firstSourceSelected ? musicSource2.Get() : musicSource.Get();
            engine::AudioChannel* previous = firstSourceSelected ? musicSource.Get() : musicSource2.Get();
            // The channel that played before is only silenced, not stopped; the switch is immediate.
            if (previous)
                previous->SetVolume(0.f);
            if (next) {
                next->SetClip(clip);
                next->SetVolume(audioState.MusicValue);
                if (audioState.MusicValue > 0.f)
                    next->Play();
            }
            // Flipped once both volumes are set, so that UpdateEnabledMode treats the channel just
            // filled as the active one.
            firstSourceSelected = !firstSourceSelected;
            currentMusicListIndex = (currentMusicListIndex + 1) % static_cast<int32_t>(musicList.size());
            // May be zero or negative for a clip no longer than crossFadeTime; the wait below then
            // lasts a single frame.
            waitTime = clip->Length() - (musicList.size() >= 2 ? crossFadeTime : 0.f);
        } else {
            if (auto* a = musicSource.Get())
                a->Stop();
            if (auto* b = musicSource2.Get())
                b->Stop();
        }
        // Cleared after the list has been read and before waiting; left set, it would end each
        // wait after one frame.
        musicMustBeInterrupted = false;
        const WaitForSecondsOrUntil wait(waitTime, [this] { return musicMustBeInterrupted; });
        // Polled a frame at a time rather than through a condition wait, whose callbacks would allocate on every
        // clip (and every second while there is no music). At least one frame passes, as with any wait.
        do {
            co_await engine::NextFrame{};
        } while (wait.keepWaiting());
    }
}

// ---- sounds --------------------------------------------------------------------------------------------------

void AudioController::PlaySound(const std::string& clipKey) {
    // At zero volume the key is not even looked up, so an unknown one gives no warning.
    if (engine::Expected(audioState.SoundValue <= 0.f))
        return;
    auto clip = AudioContainer ? AudioContainer->GetSound(clipKey) : nullptr;
    if (!clip) {
        WarnMissing(clipKey);
        return;
    }
    // One-shots share this channel, and PlayOneShot lets them overlap, unlike the loops, which
    // take over a channel's clip.
    if (auto* ch = soundsSource.Get())
        ch->PlayOneShot(clip);
}

// Source 1 means the first channel, and -1 the first if it is idle, otherwise the second. Any
// other number, such as 0 or 2, means the second. A third loop started with -1 while both are busy
// therefore replaces the one on the second channel.
engine::AudioChannel* AudioController::LoopChannelForPlay(int32_t source) const {
    if (source == 1)
        return soundLoopSource.Get();
    if (source == -1) {
        auto* first = soundLoopSource.Get();
        return first && !first->IsPlaying() ? first : soundLoopSource2.Get();
    }
    return soundLoopSource2.Get();
}

void AudioController::PlayLoop(const std::string& clipKey, int32_t source) {
    if (engine::Expected(audioState.SoundValue <= 0.f))
        return;
    auto clip = AudioContainer ? AudioContainer->GetSound(clipKey) : nullptr;
    if (!clip) {
        WarnMissing(clipKey);
        return;
    }
    if (auto* ch = LoopChannelForPlay(source)) {
        ch->SetClip(clip);
        ch->SetLoop(true);
        ch->Play();
    }
}

void AudioController::StopLoop(const std::string& clipKey) {
    // An empty key means every loop, not a missing one.
    if (clipKey.empty()) {
        StopLoop(-1);
        return;
    }
    auto clip = AudioContainer ? AudioContainer->GetSound(clipKey) : nullptr;
    if (engine::Expected(!clip))
        return;
    auto* first = soundLoopSource.Get();
    auto* second = soundLoopSource2.Get();
    // Loops are told apart by the clip they hold, as the key is not kept. The first channel is
    // checked first, and at most one is stopped.
    if (first && first->Clip() == clip) {
        first->Stop();
    } else if (second && second->Clip() == clip) {
        second->Stop();
    }
}

// Numbers map to channels as in LoopChannelForPlay, except that -1 stops both here.
void AudioController::StopLoop(int32_t source) {
    auto* first = soundLoopSource.Get();
    auto* second = soundLoopSource2.Get();
    if (source == -1) {
        if (first)
            first->Stop();
        if (second)
            second->Stop();
    } else if (source == 1) {
        if (first)
            first->Stop();
    } else if (second) {
        second->Stop();
    }
}

// ---- template ------------------------------------------------------------------------------------------------

engine::TemplatePtr AudioControllerTemplate() {
    // Loaded on the first call and then shared by every controller made from the template. Load
    // returns a container even on failure, so the pointer is not null. Being static, the table
    // needs no capture in the lambda and outlives the template.
    static const std::shared_ptr<::Base::Audio::AudioContainer> table = ::Base::Audio::AudioContainer::Load();
    return engine::MakeTemplate("AudioController",
                                [](engine::SceneObject& root) { root.AddComponent<AudioController>(table); });
}

} // namespace Base::Audio
