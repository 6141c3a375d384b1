// Clip construction; recipe clips render lazily, because the silent backend only ever needs their length.
#include "engine/audio/audio_clip.h"

#include "engine/audio/synthesizer.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::FromRecipe(std::string name, ClipRecipe recipe, std::string* error) {
    std::string reason = synth::Validate(recipe);
    if (!reason.empty()) {
        if (error)
            *error = std::move(reason);
        return nullptr;
    }
    // The length is taken from the recipe before the next line moves it into the clip.
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), synth::LengthFrames(recipe)));
    clip->_recipe = std::make_unique<ClipRecipe>(std::move(recipe));
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> interleaved) {
    // Drops a trailing half frame: 5 samples become 4, which is 2 frames.
    interleaved.resize(interleaved.size() / kChannels * kChannels);
    std::shared_ptr<AudioClip> clip(
        new AudioClip(std::move(name), static_cast<int64_t>(interleaved.size() / kChannels)));
    clip->_samples = std::move(interleaved);
    // Uses up the once flag, so Samples never renders here; it would dereference a null recipe and
    // overwrite the given samples.
    std::call_once(clip->_rendered, [] {});
    return clip;
}

const std::vector<int16_t>& AudioClip::Samples() const {
    // Threads asking at the same time wait for the one that renders. If rendering throws, the flag
    // stays unset and the next call tries again.
    std::call_once(_rendered, [this] { _samples = synth::Render(*_recipe); });
    return _samples;
}

} // namespace engine
