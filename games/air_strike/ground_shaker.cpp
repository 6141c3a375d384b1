/*
 * Awake keeps a handle to the object's animator, and the static Shake fires its trigger or does
 * nothing without one.
 */
#include "games/air_strike/ground_shaker.h"

#include "engine/scene/scene_object.h"

namespace Exterminator {

void GroundShaker::Awake() {
    if (auto* a = GetComponent<engine::Animator>())
        animator = a->HandleAs<engine::Animator>();
}

void GroundShaker::Shake() {
    if (engine::Animator* a = animator.Get())
        a->SetTrigger(SHAKE_TRIGGER);
}

} // namespace Exterminator
