// Reads the controller through its inline accessors only, so the menu needs nothing from the controller's
// library (which itself links the menu). Kept in its own file: the controller's header must come before any
// declaration of Base::UI.
#include "menu/results/running_game_result.h"

#include "minigame_framework/controller/mini_game_controller.h"

namespace Base::MiniGames {

std::shared_ptr<const Network::GameResultEntity> RunningGameResult() {
    const MiniGameController* controller = MiniGameController::Instance();
    return controller ? controller->CurentGameResult() : nullptr;
}

} // namespace Base::MiniGames
