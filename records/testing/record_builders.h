// Records as the server would send them, for tests: a user, their games, a game's rates and tickets. Every field a
// builder does not take stays at its default, so a test names only what it checks.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "records/game_entity.h"
#include "records/user_entity.h"

namespace Base::Network::test {

/// The stake `rateId` at `cost` bonus points a ticket; its prize bounds are 0 until the test sets them.
inline std::shared_ptr<RateEntity> MakeRate(int rateId, int cost = 0) {
    auto rate = std::make_shared<RateEntity>();
    rate->rateId = rateId;
    rate->cost = cost;
    return rate;
}

/// `count` tickets of the rate `rateId` (TicketEntity::kTrainingRateId: the local training ticket).
inline std::shared_ptr<TicketEntity> MakeTickets(int rateId, int count = 1, bool isNew = false) {
    auto tickets = std::make_shared<TicketEntity>();
    tickets->rateId = rateId;
    tickets->count = count;
    tickets->isNew = isNew;
    return tickets;
}

/// The user's standing in the game `gameId` (a MinigameType name, or any text where a test wants an unknown one).
inline std::shared_ptr<GameEntity> MakeGame(std::string gameId, int level = 0,
                                            std::vector<std::shared_ptr<RateEntity>> rates = {},
                                            std::vector<std::shared_ptr<TicketEntity>> tickets = {}) {
    auto game = std::make_shared<GameEntity>();
    game->gameId = std::move(gameId);
    game->level = level;
    game->rates = std::move(rates);
    game->tickets = std::move(tickets);
    return game;
}

/// A signed-in user holding `games` and `bonus` points; the profile figures are 0 until the test sets them.
inline std::shared_ptr<UserEntity> MakeUser(std::vector<std::shared_ptr<GameEntity>> games = {}, int bonus = 0) {
    auto user = std::make_shared<UserEntity>();
    user->games = std::move(games);
    user->bonus = bonus;
    return user;
}

} // namespace Base::Network::test
