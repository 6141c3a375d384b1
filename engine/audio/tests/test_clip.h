// Tone: a sine clip of a given length for the audio tests (the synthesiser makes it, so no sample files exist).
#pragma once
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine::test {

inline ClipPtr Tone(const char* name, float seconds) {
    ClipRecipe r;
    r.tempo = 60.f;
    r.voices.push_back({"sine", "A4:" + std::to_string(seconds), {}, 1.f, 0.f, 1});
    return AudioClip::FromRecipe(name, r);
}

} // namespace engine::test
