// The player's world as the database keeps it, and as the protocol's records show it: a new account's games,
// rates and collections, the user record with its games and tickets, levels from experience.
#pragma once
#include <memory>
#include <vector>

#include "catalogue/game_data.h"
#include "records/entities.h"
#include "server/database.h"

namespace arcade {

/// Experience a player needs at `level` to reach the next one.
int ExperienceForNextLevel(int level);
/// A game's level after `wins` won games (a level unlocks the rate of that number).
int GameLevel(size_t gameIndex, size_t gameCount, int wins);

/// Writes a new account's games and collections (collections drawn from a generator seeded by the user id).
void CreateWorld(Session& s, int64_t userId, const Base::MiniGames::GameData& games);
std::shared_ptr<Base::Network::UserEntity> LoadUser(Session& s, int64_t userId, const Base::MiniGames::GameData& games);
std::vector<std::shared_ptr<Base::Network::CollectionEntity>> LoadCollections(Session& s, int64_t userId);
/// How many players the leaderboard ranks before this one (more points, then more wins, then an older account).
int64_t PlayersAhead(Session& s, int64_t userId, int64_t points, int64_t wins);
/// Adds experience, raising the level as often as it fills.
void AddExperience(Session& s, int64_t userId, int experience);

} // namespace arcade
