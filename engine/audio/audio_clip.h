// Sound clips: 16-bit stereo PCM at 44.1 kHz, either given as samples or synthesised from a recipe (data, not
// files), so the client ships no binary sound assets. A recipe's length is known without rendering it.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/json.h"

namespace engine {

/// Amplitude shape of every note of a voice, in seconds (sustain is a level 0..1). The release ends within
/// the note, so notes never ring past their length and clips loop without clicks.
struct Envelope {
    float attack = 0.01f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};
ENGINE_JSON_RECORD(Envelope, attack, decay, sustain, release)

/// One line of a recipe: a waveform playing a sequence of notes.
struct VoiceRecipe {
    /// "sine", "square", "triangle", "saw" or "noise" (noise holds a random level; the note's pitch sets how
    /// often it changes: eight times the note's frequency).
    std::string wave = "sine";
    /// Space-separated notes "NAME[:beats]": NAME is a pitch (C4, F#3, Bb5, A4 = 440 Hz), a chord joined by "+"
    /// (C4+E4+G4), a glide "A5>A4" from one pitch to another, or "R" for a rest. Beats default to 1.
    std::string notes;
    Envelope envelope;
    float volume = 1.f;
    /// -1 left .. 1 right.
    float pan = 0.f;
    /// How many times the notes play in a row.
    int repeat = 1;
};
ENGINE_JSON_RECORD(VoiceRecipe, wave, notes, envelope, volume, pan, repeat)

struct ClipRecipe {
    /// Beats per minute for the notes' lengths.
    float tempo = 120.f;
    float volume = 1.f;
    /// Mixed together; the clip lasts as long as the longest voice.
    std::vector<VoiceRecipe> voices;
};
ENGINE_JSON_RECORD(ClipRecipe, tempo, volume, voices)

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    /// Checks the recipe first: an invalid one gives null and sets error (when given) to the reason.
    static std::shared_ptr<const AudioClip> FromRecipe(std::string name, ClipRecipe recipe,
                                                       std::string* error = nullptr);
    /// Interleaved left/right samples.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<int16_t> interleaved);

    const std::string& Name() const { return _name; }
    /// Seconds.
    float Length() const { return static_cast<float>(_frames) / kSampleRate; }
    int64_t Frames() const { return _frames; }
    /// Interleaved stereo samples; a recipe is rendered on the first call, from whichever thread makes it (the
    /// device opening renders the table's sounds on its worker).
    const std::vector<int16_t>& Samples() const;

private:
    AudioClip(std::string name, int64_t frames) : _name(std::move(name)), _frames(frames) {}

    std::string _name;
    int64_t _frames = 0;
    std::unique_ptr<ClipRecipe> _recipe; // null for sample clips
    mutable std::vector<int16_t> _samples;
    mutable std::once_flag _rendered;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
