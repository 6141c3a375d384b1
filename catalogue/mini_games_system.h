// MiniGamesSystem: the catalogue of the signed-in user's games, rates and tickets. Filled with every user record
// the root object takes in and never cleared, so after a logout it still answers for the last user.
#pragma once
#include <memory>
#include <string_view>

#include "base/singlton.h"
#include "catalogue/mini_games_controller.h"

namespace Base::MiniGames {

class MiniGamesSystem : public Singlton<MiniGamesSystem> {
public:
    MiniGamesController Controller;

    void Init(const std::shared_ptr<Network::UserEntity>& user) { Controller.Init(user); }

    /// The first game whose `gameId` equals `gameId` exactly; null when none does.
    std::shared_ptr<Network::GameEntity> GetGame(std::string_view gameId) const;
    /// The first rate of that game with `rateId`; null when the game or the rate is missing.
    std::shared_ptr<Network::RateEntity> GetRate(std::string_view gameId, int rateId) const;
    /// The first ticket entry of that game with `rateId`; null when the game or the entry is missing.
    std::shared_ptr<Network::TicketEntity> GetTicket(std::string_view gameId, int rateId) const;
    /// The highest game `level`; 0 when there are no games or no level is above 0.
    int GetMaxCostLevel() const;
};

} // namespace Base::MiniGames
