// The stakes of every game: what a ticket costs and the prize ranges a win pays within. The same table for the
// game server's players and the device's invented user; a later game in the list has dearer, richer rates.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "catalogue/game_data.h"
#include "records/game_entity.h"

namespace rules {

using Base::Network::RateEntity;

/// The four rates (ids 1..4) of the game at `gameIndex` in the game list.
std::vector<std::shared_ptr<RateEntity>> RatesOf(size_t gameIndex);

/// The rate `rateId` of the game `gameId` in `games`; null when the list has no such game or rate.
std::shared_ptr<RateEntity> RateOf(const Base::MiniGames::GameData& games, std::string_view gameId, int rateId);

} // namespace rules
