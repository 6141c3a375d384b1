// The synthesiser behind clip recipes: note parsing, lengths and rendering to 16-bit stereo PCM.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

struct Note {
    std::vector<double> pitches; // Hz; empty for a rest
    double glideTo = 0.0;        // Hz; 0: no glide (single pitches only)
    double beats = 1.0;
};

/// Parses a voice's note string; nothing (and the reason in error) for a malformed token.
std::optional<std::vector<Note>> ParseNotes(const std::string& text, std::string* error = nullptr);
/// Frequency of a pitch name ("A4" = 440 Hz); nothing when it is not one.
std::optional<double> PitchFrequency(const std::string& name);
/// The reason a recipe cannot be rendered, or empty when it can.
std::string Validate(const ClipRecipe& recipe);
/// Length in frames at AudioClip::kSampleRate (the longest voice). The recipe must be valid.
int64_t LengthFrames(const ClipRecipe& recipe);
/// Renders a valid recipe to interleaved stereo samples, LengthFrames long.
std::vector<int16_t> Render(const ClipRecipe& recipe);

} // namespace engine::synth
