// MiniGamesController: holds the current user's game list itself (not a copy), so changes the offline server
// makes to that list show here at once and a new user record replaces it.
#pragma once
#include <memory>
#include <vector>

#include "records/game_entity.h"
#include "records/user_entity.h"

namespace Base::MiniGames {

using GameList = std::vector<std::shared_ptr<Network::GameEntity>>;

class MiniGamesController {
public:
    /// The user's `games`, or an empty list before any user arrived. Valid until the next Init or SetGames.
    const GameList& Games() const;
    /// Shares `games`; null holds no games.
    void SetGames(std::shared_ptr<GameList> games) { _games = std::move(games); }
    /// Takes the very `games` list of `user` (keeping the user alive with it); a null user holds no games.
    void Init(const std::shared_ptr<Network::UserEntity>& user);

private:
    std::shared_ptr<GameList> _games;
};

} // namespace Base::MiniGames
