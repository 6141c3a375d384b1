#include "minigame_framework/game_services.h"

#include <cstdint>

#include "base/base_behaviour.h"
#include "engine/core/guard.h"
#include "engine/core/random.h"

namespace Base::MiniGames {

void GameServicesBase::Randomize() {
    engine::Random::InitState(static_cast<uint32_t>(engine::Guid::NewGuid().GetHashCode()));
}

int GameServicesBase::Draw100() {
    Randomize();
    return engine::Random::Range(0, 100);
}

void GameServicesBase::DeferOn(engine::Component* owner, std::function<void()> callback, float time) {
    // Calls asked for while no game runs, or once its scene has begun to go, have nothing left to act on.
    if (engine::Expected(!owner || !owner->IsActiveAndEnabled()))
        return;
    if (engine::Unexpected(!callback, "a delayed call without a callback"))
        return;
    owner->StartRoutine(BaseBehaviour::DoSomethingAfterDelayEnumerator(time, std::move(callback)));
}

} // namespace Base::MiniGames
