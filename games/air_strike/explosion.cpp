/*
 * Restarts a blast's sound, particles and animation, then counts game time down until the object
 * deactivates itself.
 */
#include "games/air_strike/explosion.h"

#include "engine/anim/animator.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "games/air_strike/game.h"

namespace Exterminator {

void Explosion::Blast() {
    Game::PlaySound("GroundHit", false);
    auto* effect = GetSceneObject().GetComponentInChildren<engine::ParticleSystem>(true);
    // Blast sets the countdown anew each time, so a reused explosion never inherits an expired
    // one; without a particle effect it lasts one second.
    _left = effect ? effect->duration : 1.f;
    // An explosion used again starts over: its particles and its animation from the beginning.
    if (effect) {
        effect->Stop(true);
        effect->Play();
    }
    if (auto* animator = GetComponent<engine::Animator>(); animator && animator->HasState("Blast"))
        animator->Play("Blast");
}

void Explosion::Update() {
    _left -= GetWorld().GetTime().DeltaTime();
    if (_left <= 0.f)
        GetSceneObject().SetActive(false);
}

} // namespace Exterminator
