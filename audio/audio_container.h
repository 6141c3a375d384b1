// AudioContainer: the key -> clip table for music and sounds, read from the audio table under assets/.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Base::Audio {

class AudioContainer {
public:
    struct Element {
        std::string key;
        engine::ClipPtr clip;
    };

    std::vector<Element> MusicList;
    std::vector<Element> SoundsList;

    /// Builds the lookups from the lists, in list order; a repeated key logs a warning and the first clip wins.
    /// Music and sounds are separate name spaces.
    void Init();
    /// The clip of the key, or null when the table does not know it.
    engine::ClipPtr GetMusic(const std::string& key) const;
    engine::ClipPtr GetSound(const std::string& key) const;
    /// Every sound's clip, in list order (music is left out: long, and rendered when it is first played).
    std::vector<engine::ClipPtr> SoundClips() const;

    /// The table at a resource path: {"MusicList": [{"key", "clip": recipe}...], "SoundsList": [...]}. A missing
    /// or malformed table logs an error and gives an empty container; a bad recipe logs and leaves its key out.
    static std::shared_ptr<AudioContainer> Load(const std::string& resourcePath = "audio/audio_table");

private:
    std::unordered_map<std::string, engine::ClipPtr> _musicClips;
    std::unordered_map<std::string, engine::ClipPtr> _soundsClips;
};

} // namespace Base::Audio
