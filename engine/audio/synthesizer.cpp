// A small additive synthesiser: per note an ADSR envelope over a phase-accumulated waveform, chords averaged,
// glides exponential, voices panned and mixed in float, then clipped to 16 bits once.
#include "engine/audio/synthesizer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine::synth {
namespace {
// Turns a clip recipe into interleaved 16-bit stereo samples. Validate comes first: LengthFrames
// and Render parse each voice's notes again and dereference the result unchecked, so a malformed
// recipe must not reach them. Render sizes one float buffer for the longest voice, lets
// RenderVoice add each voice into it, then scales, clamps and rounds the sum. Nothing is kept
// between calls, and even the noise generator restarts for each voice, so equal recipes give equal
// samples.
constexpr double kTwoPi = 6.283185307179586;
constexpr double kRate = AudioClip::kSampleRate;
// Noise holds one random value per cycle, and this factor speeds the cycle up: A4 draws 440 * 8 =
// 3520 values a second.
constexpr double kNoiseRateFactor = 8.0;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

std::optional<Wave> WaveOf(const std::string& name) {
    if (name == "sine")
        return Wave::Sine;
    if (name == "square")
        return Wave::Square;
    if (name == "triangle")
        return Wave::Triangle;
    if (name == "saw")
        return Wave::Saw;
    if (name == "noise")
        return Wave::Noise;
    return std::nullopt;
}

bool SetError(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
    return false;
}

// Splits at '+' and fails as a whole if one part is no pitch. The loop condition is <= so that an
// empty part is still looked at: "C4+" leaves pos at the end of the text, and the empty remainder
// is rejected rather than dropped.
std::optional<std::vector<double>> ParseChord(const std::string& text) {
    std::vector<double> out;
    size_t pos = 0;
    while (pos <= text.size()) {
        const size_t plus = text.find('+', pos);
        const std::string part = text.substr(pos, plus == std::string::npos ? std::string::npos : plus - pos);
        auto f = PitchFrequency(part);
        if (!f)
            return std::nullopt;
        out.push_back(*f);
        if (plus == std::string::npos)
            break;
        pos = plus + 1;
    }
    return out;
}

// Level at t seconds into a note of the given length. The release lies inside the length: 0.5 s
// with a release of 0.1 s holds until the gate at 0.4 s, then falls to 0 at 0.5 s. Attack, decay
// or release times of zero or less skip their stage.
double EnvelopeLevel(const engine::Envelope& e, double t, double length) {
    const double release = std::max(0.0, static_cast<double>(e.release));
    const double gate = std::max(0.0, length - release);
    auto held = [&](double at) {
        if (e.attack > 0.f && at < e.attack)
            return at / e.attack;
        const double sinceAttack = at - std::max(0.f, e.attack);
        // With decay 0.1 and sustain 0.5, the level 0.05 s after the attack is 1 - 0.5 * 0.5 =
        // 0.75.
        if (e.decay > 0.f && sinceAttack < e.decay)
            return 1.0 - (1.0 - e.sustain) * sinceAttack / e.decay;
        return static_cast<double>(e.sustain);
    };
    if (t < gate)
        return held(t);
    if (release <= 0.0)
        return 0.0;
    // The fall starts from the level reached at the gate, not from sustain, so a note that ends
    // during its attack or decay fades without a jump.
    const double fall = (t - gate) / release;
    return std::max(0.0, held(gate) * (1.0 - fall));
}

/// A tiny deterministic generator, so the same recipe always renders the same noise.
struct NoiseSource {
    // Must not be zero: the shifts and xors in Next would then yield zero forever.
    uint32_t state = 0x9E3779B9u;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483647.5 - 1.0;
    }
};

int64_t Frames(double seconds) {
    return static_cast<int64_t>(std::llround(seconds * kRate));
}

// Rounds once for the whole pass, while RenderVoice rounds each note, so the two can differ by a
// few frames.
int64_t VoiceFrames(const VoiceRecipe& v, double secondsPerBeat) {
    auto notes = ParseNotes(v.notes);
    double beats = 0.0;
    for (const auto& n : *notes)
        beats += n.beats;
    return Frames(beats * secondsPerBeat) * std::max(0, v.repeat);
}

void RenderVoice(const VoiceRecipe& v, double secondsPerBeat, std::vector<float>& mix) {
    const auto notes = *ParseNotes(v.notes);
    const Wave wave = *WaveOf(v.wave);
    const float pan = std::clamp(v.pan, -1.f, 1.f);
    // Panning only lowers the far side: pan 0 leaves both at full volume, pan 0.5 gives left 0.5
    // and right 1.
    const double left = v.volume * std::min(1.f, 1.f - pan);
    const double right = v.volume * std::min(1.f, 1.f + pan);
    const int64_t total = static_cast<int64_t>(mix.size() / 2);
    NoiseSource noise;
    int64_t frame = 0;
    for (int r = 0; r < v.repeat; ++r) {
        for (const auto& note : notes) {
            const double length = note.beats * secondsPerBeat;
            const int64_t count = Frames(length);
            // Each pitch gets an equal share, so a chord peaks no higher than a single note. A
            // rest has no pitches: the loop below is skipped and only frame advances.
            const double share = note.pitches.empty() ? 0.0 : 1.0 / note.pitches.size();
            for (double pitch : note.pitches) {
                const double rate = wave == Wave::Noise ? kNoiseRateFactor : 1.0;
                double freq = pitch * rate;
                // Per-frame factor that multiplies up to glideTo / pitch over count frames.
                // Halfway through A4>A5 the frequency is 440 * sqrt(2), about 622 Hz, so equal
                // times cover equal intervals.
                const double step = note.glideTo > 0.0 && count > 0
                                        ? std::pow(note.glideTo / pitch, 1.0 / static_cast<double>(count))
                                        : 1.0;
                double phase = 0.0, held = noise.Next();
                // The bound on total keeps per-note rounding inside the buffer: two notes of 100.5
                // frames take 101 each, 202 in all, where VoiceFrames counted 201.
                for (int64_t i = 0; i < count && frame + i < total; ++i) {
                    double s = 0.0;
                    switch (wave) {
                    case Wave::Sine:
                        s = std::sin(kTwoPi * phase);
                        break;
                    case Wave::Square:
                        s = phase < 0.5 ? 1.0 : -1.0;
                        break;
                    case Wave::Triangle:
                        s = 1.0 - 4.0 * std::abs(phase - 0.5);
                        break;
                    case Wave::Saw:
                        s = 2.0 * phase - 1.0;
                        break;
                    case Wave::Noise:
                        s = held;
                        break;
                    }
                    const double level = s * share * EnvelopeLevel(v.envelope, i / kRate, length);
                    mix[2 * (frame + i)] += static_cast<float>(level * left);
                    mix[2 * (frame + i) + 1] += static_cast<float>(level * right);
                    // Phase counts cycles, not radians. Accumulating it keeps the wave continuous
                    // while a glide changes freq.
                    phase += freq / kRate;
                    if (phase >= 1.0) {
                        // Dropping all whole cycles matters for high noise pitches, which can
                        // advance by more than one cycle per frame.
                        phase -= std::floor(phase);
                        held = noise.Next();
                    }
                    freq *= step;
                }
            }
            frame += count;
        }
    }
}
} // namespace

// Converts through a MIDI note number, where A4 is (4 + 1) * 12 + 9 = 69 and so exactly 440 Hz. An
// accidental may cross the octave: Cb4 is 59, the same as B3.
std::optional<double> PitchFrequency(const std::string& name) {
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2)
        return std::nullopt;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G')
        return std::nullopt;
    int semitone = kSemitone[letter - 'A'];
    size_t pos = 1;
    if (name[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (name[pos] == 'b') {
        --semitone;
        ++pos;
    }
    if (pos >= name.size())
        return std::nullopt;
    const std::string octaveText = name.substr(pos);
    // Checked before strtol, which would also accept leading blanks or a plus sign. A misplaced
    // minus, as in "4-", passes here but leaves *end unread and fails below.
    if (octaveText.size() > 2 || !std::all_of(octaveText.begin(), octaveText.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) || c == '-';
        }))
        return std::nullopt;
    char* end = nullptr;
    const long octave = std::strtol(octaveText.c_str(), &end, 10);
    if (*end != '\0' || octave < -1 || octave > 9)
        return std::nullopt;
    const int midi = static_cast<int>((octave + 1) * 12 + semitone);
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Tokens are separated by whitespace and read as pitch, then optional '>' target, then optional
// ':' beats. "A4>A5:2" glides for two beats, "C4+E4" is a one-beat chord and "R:0.5" a rest. Empty
// text succeeds with no notes.
std::optional<std::vector<Note>> ParseNotes(const std::string& text, std::string* error) {
    std::vector<Note> out;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        Note note;
        std::string pitch = token;
        if (auto colon = token.find(':'); colon != std::string::npos) {
            pitch = token.substr(0, colon);
            const std::string beats = token.substr(colon + 1);
            char* end = nullptr;
            note.beats = std::strtod(beats.c_str(), &end);
            // Written as !(beats > 0) so that NaN is rejected too; the upper limit also stops
            // infinity.
            if (beats.empty() || *end != '\0' || !(note.beats > 0.0) || note.beats > 1000.0) {
                SetError(error, "bad length in note '" + token + "'");
                return std::nullopt;
            }
        }
        if (pitch != "R") {
            std::string from = pitch;
            if (auto arrow = pitch.find('>'); arrow != std::string::npos) {
                from = pitch.substr(0, arrow);
                auto target = PitchFrequency(pitch.substr(arrow + 1));
                if (!target) {
                    SetError(error, "bad glide target in note '" + token + "'");
                    return std::nullopt;
                }
                note.glideTo = *target;
            }
            auto chord = ParseChord(from);
            if (!chord || (note.glideTo > 0.0 && chord->size() != 1)) {
                SetError(error, "bad pitch in note '" + token + "'");
                return std::nullopt;
            }
            note.pitches = std::move(*chord);
        }
        out.push_back(std::move(note));
    }
    return out;
}

// Checks in an order the last step depends on: LengthFrames divides by the tempo and dereferences
// the parsed notes, so both must have passed before it runs.
std::string Validate(const ClipRecipe& recipe) {
    if (!(recipe.tempo > 0.f) || recipe.tempo > 2000.f)
        return "tempo must be above 0";
    if (recipe.voices.empty())
        return "a clip needs at least one voice";
    for (size_t i = 0; i < recipe.voices.size(); ++i) {
        const auto& v = recipe.voices[i];
        const std::string where = "voice " + std::to_string(i) + ": ";
        if (!WaveOf(v.wave))
            return where + "unknown wave '" + v.wave + "'";
        if (v.repeat < 1 || v.repeat > 1000)
            return where + "repeat must be 1..1000";
        std::string error;
        if (!ParseNotes(v.notes, &error))
            return where + error;
    }
    if (LengthFrames(recipe) > static_cast<int64_t>(kRate * 600))
        return "a clip may last 10 minutes at most";
    return {};
}

int64_t LengthFrames(const ClipRecipe& recipe) {
    const double secondsPerBeat = 60.0 / recipe.tempo;
    int64_t longest = 0;
    for (const auto& v : recipe.voices)
        longest = std::max(longest, VoiceFrames(v, secondsPerBeat));
    return longest;
}

// Sums in float so that loud voices can exceed 1 before the recipe's volume is applied: two peaks
// of 0.8 add to 1.6, and volume 0.5 brings them to 0.8, or 26214, unclipped.
std::vector<int16_t> Render(const ClipRecipe& recipe) {
    const double secondsPerBeat = 60.0 / recipe.tempo;
    std::vector<float> mix(static_cast<size_t>(LengthFrames(recipe)) * 2, 0.f);
    for (const auto& v : recipe.voices)
        RenderVoice(v, secondsPerBeat, mix);
    std::vector<int16_t> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        const float s = std::clamp(mix[i] * recipe.volume, -1.f, 1.f);
        // Scaling by 32767 keeps both extremes symmetric and within int16_t; -1 becomes -32767.
        out[i] = static_cast<int16_t>(std::lround(s * 32767.f));
    }
    return out;
}

} // namespace engine::synth
