// The synthesiser: pitch names, note parsing, lengths, levels, panning, envelopes and recipe checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synthesizer.h"

using namespace engine;

namespace {
// Plays one voice once, centred, at one beat per second. The default envelope has no attack or
// release and sustains at 1, so tests measure the raw wave level.
ClipRecipe OneVoice(std::string wave, std::string notes, Envelope env = {0.f, 0.f, 1.f, 0.f}) {
    ClipRecipe r;
    r.tempo = 60.f; // one beat = one second
    r.voices.push_back({std::move(wave), std::move(notes), env, 1.f, 0.f, 1});
    return r;
}
// Samples are interleaved left, right: channel 0 or 1 picks the start and a step of 2 stays on
// that side. Widening before abs gives -32768 a positive counterpart. An empty buffer gives 0.
int Peak(const std::vector<int16_t>& s, int channel) {
    int peak = 0;
    for (size_t i = channel; i < s.size(); i += 2)
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}
} // namespace

TEST(Synthesizer, PitchNames) {
    EXPECT_DOUBLE_EQ(*synth::PitchFrequency("A4"), 440.0);
    EXPECT_NEAR(*synth::PitchFrequency("A5"), 880.0, 1e-9);
    EXPECT_NEAR(*synth::PitchFrequency("C4"), 261.6256, 1e-3);
    EXPECT_NEAR(*synth::PitchFrequency("C#4"), 277.1826, 1e-3);
    EXPECT_NEAR(*synth::PitchFrequency("Bb3"), 233.0819, 1e-3);
    // The minus sign belongs to the octave: C-1 is 69 semitones below A4, and 440 * 2^(-69/12) =
    // 8.1758.
    EXPECT_NEAR(*synth::PitchFrequency("C-1"), 8.1758, 1e-3);
    for (const char* bad : {"H4", "C", "C10", "A4x", "", "#4", "Cb"}) {
        EXPECT_FALSE(synth::PitchFrequency(bad)) << bad;
    }
}

TEST(Synthesizer, NoteStrings) {
    std::string error;
    auto notes = synth::ParseNotes("C4:0.5  R E4+G4:2 A5>A4:0.25", &error);
    ASSERT_TRUE(notes) << error;
    ASSERT_EQ(notes->size(), 4u);
    EXPECT_DOUBLE_EQ((*notes)[0].beats, 0.5);
    EXPECT_TRUE((*notes)[1].pitches.empty());
    EXPECT_DOUBLE_EQ((*notes)[1].beats, 1.0);
    EXPECT_EQ((*notes)[2].pitches.size(), 2u);
    EXPECT_DOUBLE_EQ((*notes)[3].glideTo, 440.0);
    // Besides malformed lengths and pitches, a glide written after a chord is refused.
    for (const char* bad : {"C4:", "C4:-1", "C4:x", "X4", "C4+E4>G4", "A4>Q", "C4+"}) {
        EXPECT_FALSE(synth::ParseNotes(bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST(Synthesizer, LengthFollowsTempoRepeatsAndTheLongestVoice) {
    ClipRecipe r;
    r.tempo = 120.f;
    r.voices.push_back({"square", "C4 C4 C4 C4", {}, 1.f, 0.f, 3}); // 4 beats = 2 s, three times
    r.voices.push_back({"sine", "C4:8", {}, 1.f, 0.f, 1});          // 4 s
    // The longer voice decides, not the sum: 3 * 2 s = 6 s against 4 s.
    EXPECT_EQ(synth::LengthFrames(r), 6 * AudioClip::kSampleRate);
    auto clip = AudioClip::FromRecipe("tune", r);
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->Length(), 6.f);
    EXPECT_EQ(clip->Samples().size(), static_cast<size_t>(6 * AudioClip::kSampleRate * 2));
}

TEST(Synthesizer, LevelsPanAndPitch) {
    auto square = OneVoice("square", "A4:0.5");
    square.volume = 0.5f;
    square.voices[0].pan = -1.f;
    const auto s = synth::Render(square);
    // 32767 * 0.5 = 16383.5, which rounds to 16384.
    EXPECT_EQ(Peak(s, 0), 16384); // full-level square at half volume
    EXPECT_EQ(Peak(s, 1), 0);     // panned hard left

    const auto sine = synth::Render(OneVoice("sine", "A4:1"));
    int rising = 0;
    // Counts upward zero crossings on the left channel, one per cycle, so one second of A4 gives
    // about 440; the margin of 1 allows for a cycle cut at the clip's edge. Starting at 2 leaves a
    // previous frame to compare with.
    for (size_t i = 2; i < sine.size(); i += 2)
        rising += sine[i - 2] < 0 && sine[i] >= 0;
    EXPECT_NEAR(rising, 440, 1);
}

TEST(Synthesizer, EnvelopeRisesAndEndsWithinTheNote) {
    // Each note lasts 1 s: attack until 0.1, decay to half level until 0.2, sustain until 0.8,
    // release until 1.0. The second note shows that the envelope starts again from zero.
    const auto s = synth::Render(OneVoice("square", "A4:1 A4:1", {0.1f, 0.1f, 0.5f, 0.2f}));
    const int rate = AudioClip::kSampleRate;
    auto level = [&](double seconds) { return std::abs(static_cast<int>(s[2 * static_cast<size_t>(seconds * rate)])); };
    EXPECT_EQ(level(0.0), 0);
    EXPECT_NEAR(level(0.05), 16384, 2);      // half-way up the attack
    EXPECT_NEAR(level(0.1), 32767, 2);       // peak
    EXPECT_NEAR(level(0.5), 16384, 2);       // sustain
    // The release has halved the sustain level: 32767 * 0.5 * 0.5 = 8191.75.
    EXPECT_NEAR(level(0.9), 8192, 2);        // half-way down the release
    EXPECT_LT(level(1.0 - 1.0 / rate), 100); // silent at the note's end: no click where the next note starts
    EXPECT_EQ(level(1.0), 0);
}

TEST(Synthesizer, NoiseIsDeterministicAndRecipesAreChecked) {
    auto noise = OneVoice("noise", "C6:0.25");
    // Two separate renders must match sample for sample, so no noise state may carry over from one
    // to the next.
    EXPECT_EQ(synth::Render(noise), synth::Render(noise));
    EXPECT_GT(Peak(synth::Render(noise), 0), 10000);

    struct Bad {
        ClipRecipe recipe;
        const char* fragment;
    };
    ClipRecipe noVoices;
    auto badWave = OneVoice("organ", "C4");
    auto badNotes = OneVoice("sine", "C4 Z9");
    auto badTempo = OneVoice("sine", "C4");
    badTempo.tempo = 0.f;
    auto badRepeat = OneVoice("sine", "C4");
    badRepeat.voices[0].repeat = 0;
    // Each recipe is paired with text its error must contain; for the notes that is the failing
    // token Z9, not the valid C4 before it.
    const Bad cases[] = {
        {noVoices, "voice"}, {badWave, "organ"}, {badNotes, "Z9"}, {badTempo, "tempo"}, {badRepeat, "repeat"}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioClip::FromRecipe("bad", c.recipe, &error));
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

TEST(Synthesizer, RecipesDecodeFromJson) {
    auto decoded = json::DecodeJson<ClipRecipe>(
        R"({"tempo":90,"voices":[{"wave":"triangle","notes":"C4 E4","envelope":{"attack":0.2},"repeat":2}]})");
    ASSERT_TRUE(decoded);
    const ClipRecipe& r = decoded.value();
    EXPECT_FLOAT_EQ(r.tempo, 90.f);
    ASSERT_EQ(r.voices.size(), 1u);
    EXPECT_EQ(r.voices[0].wave, "triangle");
    EXPECT_FLOAT_EQ(r.voices[0].envelope.attack, 0.2f);
    EXPECT_FLOAT_EQ(r.voices[0].envelope.sustain, 0.7f); // default kept
    EXPECT_EQ(r.voices[0].repeat, 2);
    // A wrong type fails the whole decode instead of falling back to the default tempo.
    EXPECT_FALSE(json::DecodeJson<ClipRecipe>(R"({"tempo":"fast"})"));
}
