#include "games/air_strike/explosion.h"

#include "base/base_behaviour.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/scene_object.h"
#include "games/air_strike/game.h"

namespace Exterminator {

void Explosion::Start() {
    Game::PlaySound("GroundHit", false);
    const auto* effect = GetSceneObject().GetComponentInChildren<engine::ParticleSystem>(true);
    const float life = effect ? effect->duration : 1.f;
    StartRoutine(Base::BaseBehaviour::DoSomethingAfterDelayEnumerator(life, [object = GetSceneObject().GetHandle()] {
        if (engine::SceneObject* o = object.Get())
            engine::Destroy(*o);
    }));
}

} // namespace Exterminator
