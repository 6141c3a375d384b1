// The mini-games the executable offers, in menu order. The build writes the definition from the games/* entries
// of its layer list (cmake/game_list.cmake): a game is registered by its folder and that one line.
#pragma once
#include <vector>

#include "minigame_framework/game_registration.h"

namespace app {

const std::vector<Base::MiniGames::GameRegistration>& RegisteredGames();

} // namespace app
