#include "catalogue/mini_games_controller.h"

namespace Base::MiniGames {

const GameList& MiniGamesController::Games() const {
    static const GameList empty;
    return _games ? *_games : empty;
}

void MiniGamesController::Init(const std::shared_ptr<Network::UserEntity>& user) {
    // Aliasing pointer: it points at the user's own list and owns the user, so the list cannot outlive it.
    _games = user ? std::shared_ptr<GameList>(user, &user->games) : nullptr;
}

} // namespace Base::MiniGames
