// PlayOneShot: plays a named animation once on track 0 of owner.animation and runs an end action when it
// completes; shared by the keeper and its emotion.
#pragma once
#include <functional>
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/guard.h"

namespace Penalty {

/// An unknown animation (or no skeleton) runs onEnd at once, so the game never waits for ever. The end action
/// waits in owner.oneShotEnd, so the completion callback carries only the owner's handle and allocates nothing.
template <class Owner> void PlayOneShot(Owner& owner, const std::string& name, std::function<void()> onEnd) {
    engine::SkeletonAnimation* animation = owner.animation.Get();
    auto entry = animation ? animation->SetAnimation(0, name, false) : nullptr;
    if (!entry) {
        if (onEnd)
            onEnd();
        return;
    }
    owner.oneShotEnd = std::move(onEnd);
    entry->onComplete = [self = owner.template HandleAs<Owner>()](engine::TrackEntry&) {
        Owner* o = self.Get();
        if (engine::Expected(!o))
            return;
        // Taken out first: the action may start the next one-shot, which keeps its own action here.
        std::function<void()> action = std::move(o->oneShotEnd);
        o->oneShotEnd = nullptr;
        if (action)
            action();
    };
}

} // namespace Penalty
