// GroundShaker: shakes the ground at every rocket explosion, through the "Shake" trigger of its animator.
#pragma once
#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace Exterminator {

class GroundShaker : public engine::Component {
public:
    static constexpr const char* SHAKE_TRIGGER = "Shake";

    static void Shake();
    static engine::Animator* GetAnimator() { return animator.Get(); }

protected:
    void Awake() override;

private:
    // A handle: it goes null with the scene's animator, so a later scene never shakes a dead one.
    static inline engine::Handle<engine::Animator> animator;
};

} // namespace Exterminator
