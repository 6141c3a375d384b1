// AudioState: the stored music and sound volumes (settings key "audio").
#pragma once
#include "engine/core/json.h"

namespace Base::Audio {

struct AudioState {
    /// Volume of sounds, 0 (silent) to 1 (full).
    float SoundValue = 1.f;
    /// Volume of music, 0 to 1.
    float MusicValue = 1.f;
};
ENGINE_JSON_RECORD(AudioState, SoundValue, MusicValue)

} // namespace Base::Audio
