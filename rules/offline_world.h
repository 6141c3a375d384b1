// The tables of the device's invented world: the user a sign-in invents, its tickets, collections and
// leaderboard, how long an answer takes, and how a game's prizes reach the user. Every draw comes from the
// source passed in, so one seed repeats the whole world.
#pragma once
#include <memory>
#include <vector>

#include "catalogue/game_data.h"
#include "records/collection_entity.h"
#include "records/game_turn_entity.h"
#include "records/leaderboard_entity.h"
#include "records/user_entity.h"
#include "rules/random_source.h"

namespace rules {

using Base::Network::CollectionEntity;
using Base::Network::LeaderboardEntity;
using Base::Network::TicketEntity;
using Base::Network::UserEntity;

/// Seconds before an invented answer arrives: 0.5 to 2.0.
float AnswerDelay(RandomSource& random);

/// The invented user: one game per entry of `games`, in order, the first at the highest level, each with the
/// rate table's four rates and tickets of every rate below its level.
std::shared_ptr<UserEntity> InventUser(const Base::MiniGames::GameData& games, RandomSource& random);

/// A new ticket entry of `rateId` holding `count` tickets, or 1..4 of them when `count` is -1.
std::shared_ptr<TicketEntity> InventTickets(int rateId, int count, RandomSource& random);

/// Collection `id`: a level of 1..3 and 5 or 6 items, each either full or short of what it needs.
std::shared_ptr<CollectionEntity> InventCollection(int id, RandomSource& random);

/// Five to nine collections, numbered from 1.
std::vector<std::shared_ptr<CollectionEntity>> InventCollections(RandomSource& random);

/// Ten rows of invented players, the user at a random place in them or, past the tenth place, in an eleventh row.
std::vector<std::shared_ptr<LeaderboardEntity>> InventLeaderboard(const UserEntity& user, RandomSource& random);

/// Credits a game's prizes to the user: bonus, shards, points and experience, raising the level each time the
/// experience fills the next level's need; a `won` game counts as a win.
void CreditPrizes(UserEntity& user, const Base::Network::GameResultEntity& prizes, bool won);

} // namespace rules
