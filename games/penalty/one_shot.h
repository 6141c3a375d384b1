// PlayOneShot: plays a named animation once on track 0 and runs an end action when it completes; shared by the
// keeper and its emotion.
#pragma once
#include <functional>
#include <string>

#include "engine/anim/skeleton_animation.h"

namespace Penalty {

/// An unknown animation (or no skeleton) runs onEnd at once, so the game never waits for ever.
inline void PlayOneShot(engine::SkeletonAnimation* animation, const std::string& name, std::function<void()> onEnd) {
    auto entry = animation ? animation->SetAnimation(0, name, false) : nullptr;
    if (!entry) {
        if (onEnd)
            onEnd();
        return;
    }
    entry->onComplete = [onEnd = std::move(onEnd)](engine::TrackEntry&) {
        if (onEnd)
            onEnd();
    };
}

} // namespace Penalty
