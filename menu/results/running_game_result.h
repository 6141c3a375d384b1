// The result of the game that the running mini-game scene's controller has finished, for the result window.
#pragma once
#include <memory>

#include "network/entities/game_turn_entity.h"

namespace Base::MiniGames {

/// The running controller's CurentGameResult; null outside a mini-game scene or before the game has ended.
std::shared_ptr<const Network::GameResultEntity> RunningGameResult();

} // namespace Base::MiniGames
