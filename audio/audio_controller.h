// AudioController: all sound of the client by key: two alternating music channels driven by an endless music
// routine on unscaled time, one channel for overlapping one-shots, two loop channels, and the stored volumes.
// Other code calls the static entry points, which do nothing while no controller exists.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_container.h"
#include "audio/audio_state.h"
#include "base/base_behaviour.h"
#include "engine/audio/audio_channel.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/template.h"
#include "engine/time/routine.h"

namespace Base::Audio {

class AudioController : public engine::SceneSingleton<AudioController, Base::BaseBehaviour> {
public:
    /// The key table (the template's reference); set before the controller wakes.
    std::shared_ptr<::Base::Audio::AudioContainer> AudioContainer;

    /// A wait for the music routine: until targetTime (unscaled seconds) has come or the predicate holds.
    struct WaitForSecondsOrUntil {
        double targetTime;
        std::function<bool()> predicate; // may be empty
        WaitForSecondsOrUntil(float duration, std::function<bool()> predicate);
        bool keepWaiting() const;
    };

    static constexpr const char* AUDIO_STORAGE_KEY = "audio";

    ::Base::Audio::AudioState audioState;
    engine::Handle<engine::AudioChannel> musicSource, musicSource2;
    engine::Handle<engine::AudioChannel> soundsSource;
    engine::Handle<engine::AudioChannel> soundLoopSource, soundLoopSource2;
    /// Which music channel gets the next clip: true -> musicSource2, false -> musicSource.
    bool firstSourceSelected = true;
    std::vector<engine::ClipPtr> musicList;
    int32_t currentMusicListIndex = 0;
    /// A clip of a list of two or more is cut short by this much.
    float crossFadeTime = 3.f;
    /// Set when the music list is replaced; ends the music routine's current wait.
    bool musicMustBeInterrupted = false;

    explicit AudioController(std::shared_ptr<::Base::Audio::AudioContainer> container = nullptr);
    ~AudioController() override;

    /// The one controller, or null.

    static void MusicPlay(const std::string& key);
    static void MusicStop();
    /// isLoop: PlayLoop(key, -1); otherwise PlaySound(key).
    static void SoundPlay(const std::string& key, bool isLoop = false);
    static void LoopPlay(const std::string& key, int32_t source);
    static void LoopStop(const std::string& key);
    static void LoopStop(int32_t source);

    /// Takes the instance slot (a no-op when one is taken), builds the table, loads and stores the volumes,
    /// makes the five channels and starts the music routine. Called when the controller wakes.
    void Init();

    float MusicVolume() const { return audioState.MusicValue; }
    /// Stores the volume (clamped to 0..1) and applies it at once.
    void MusicVolume(float value);
    float SoundsVolume() const { return audioState.SoundValue; }
    void SoundsVolume(float value);

    void PlayMusic(const std::string& clipKey);
    void StopMusic();
    /// Replaces the music list by the known keys' clips, in order, from the first; unknown keys are skipped.
    void PlayMusicList(const std::vector<std::string>& clips);
    /// Once on the one-shot channel, over earlier one-shots. Nothing at sound volume 0.
    void PlaySound(const std::string& clipKey);
    /// source: 1 the first loop channel, -1 the first unless it is playing, any other the second.
    void PlayLoop(const std::string& clipKey, int32_t source);
    /// Empty key: both loop channels; else the loop channel playing that sound's clip.
    void StopLoop(const std::string& clipKey);
    /// -1 both loop channels, 1 the first, any other the second.
    void StopLoop(int32_t source);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateEnabledMode();
    engine::Routine MusicRoutine();
    engine::AudioChannel* LoopChannelForPlay(int32_t source) const;
};

/// The template the root object (or a mini-game scene started on its own) instantiates: an object
/// "AudioController" with the controller and the audio table of assets/audio/ (loaded once per process).
engine::TemplatePtr AudioControllerTemplate();

} // namespace Base::Audio
