/*
 * Switches the object's animator off at the start, counts a random delay down by frame time, and
 * switches the animator on in the frame where the countdown reaches zero.
 */
#include "games/tomb/fx_lava_delayer.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/guard.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

void FxLavaDelayer::Start() {
    if (auto* animator = GetSceneObject().GetComponent<engine::Animator>())
        animator->SetEnabled(false);
    playDelay = engine::Random::Range(0.f, 3.f);
}

void FxLavaDelayer::Update() {
    if (engine::Expected(playDelay <= 0.f))
        return;
    // Clamping to exactly 0 lets the test below use equality.
    playDelay = std::max(playDelay - engine::GetTime().DeltaTime(), 0.f);
    if (playDelay == 0.f) {
        if (auto* animator = GetSceneObject().GetComponent<engine::Animator>())
            animator->SetEnabled(true);
    }
}
