/*
 * Fills fresh records with random figures, and adds a finished game's prizes to an existing user.
 * InventUser draws tickets through InventTickets, and InventCollections builds its list through
 * InventCollection. Nothing is remembered between calls except the position of the caller's random
 * source, so the order and number of draws decide what a seed yields. Adding, dropping or swapping
 * a draw shifts the values drawn after it.
 */
#include "rules/offline_world.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "rules/rate_table.h"

namespace rules {

namespace {

// Adds in 64 bits, because signed int overflow is undefined, then clamps: 2147483647 plus 1 stays
// 2147483647.
int AddSaturated(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

float AnswerDelay(RandomSource& random) {
    return Real(random, 0.5f, 2.0f);
}

std::shared_ptr<UserEntity> InventUser(const Base::MiniGames::GameData& games, RandomSource& random) {
    auto user = std::make_shared<UserEntity>();
    user->userId = 666;
    user->name = "Игрок";
    user->level = 13;
    user->bonus = Inclusive(random, 5000, 9998);
    user->shards = Inclusive(random, 100, 4999);
    user->experience = Inclusive(random, 0, 99);
    user->experienceForNextLevel = Inclusive(random, 50, 99);
    const int n = static_cast<int>(games.MiniGamesDatas.size());
    for (int i = 0; i < n; ++i) {
        auto game = std::make_shared<Base::Network::GameEntity>();
        game->gameId = std::string(MinigameTypeName(games.MiniGamesDatas[static_cast<size_t>(i)]->Type));
        game->level = n - 1 - i; // the first game is the most advanced, the last one is still locked
        // With four games the levels run 3, 2, 1, 0, so the first gets tickets of rates 1 and 2,
        // the second of rate 1, and the others none.
        for (int rateId = 1; rateId <= game->level - 1; ++rateId)
            game->tickets.push_back(InventTickets(rateId, -1, random));
        // Rates are picked by the game's place in the list, not by its Type, so reordering the
        // list changes which rates a game gets.
        game->rates = RatesOf(static_cast<size_t>(i));
        user->games.push_back(game);
    }
    return user;
}

std::shared_ptr<TicketEntity> InventTickets(int rateId, int count, RandomSource& random) {
    auto ticket = std::make_shared<TicketEntity>();
    ticket->isNew = true;
    ticket->rateId = rateId;
    // Any count other than -1, 0 included, is stored as given and takes no draw.
    ticket->count = count == -1 ? Inclusive(random, 1, 4) : count;
    return ticket;
}

std::shared_ptr<CollectionEntity> InventCollection(int id, RandomSource& random) {
    auto collection = std::make_shared<CollectionEntity>();
    collection->collectionId = id;
    collection->name = "Collection - " + std::to_string(id);
    collection->level = Inclusive(random, 1, 3);
    const int itemCount = Inclusive(random, 5, 6);
    for (int j = 1; j <= itemCount; ++j) {
        const bool full = Inclusive(random, 0, 1) == 1;
        const int required = Inclusive(random, 3, 9) * 5;
        auto item = std::make_shared<Base::Network::CollectionItemEntity>();
        item->collectionItemId = j;
        item->shardsRequired = required;
        // The upper bound keeps an unfilled item at least one shard short; a full one skips this
        // draw.
        item->shards = full ? required : Inclusive(random, 0, required - 1);
        collection->items.push_back(item);
    }
    return collection;
}

std::vector<std::shared_ptr<CollectionEntity>> InventCollections(RandomSource& random) {
    std::vector<std::shared_ptr<CollectionEntity>> list;
    const int count = Inclusive(random, 5, 9);
    for (int id = 1; id <= count; ++id)
        list.push_back(InventCollection(id, random));
    return list;
}

std::vector<std::shared_ptr<LeaderboardEntity>> InventLeaderboard(const UserEntity& user, RandomSource& random) {
    // Places 0 to 9 put the user's name and id on an invented row, which keeps its drawn points
    // and wins. Places 10 to 19 match no row in the loop and get one appended, with points and
    // wins left at 0.
    const int me = Inclusive(random, 0, 19);
    std::vector<std::shared_ptr<LeaderboardEntity>> rows;
    for (int i = 0; i < 10; ++i) {
        auto row = std::make_shared<LeaderboardEntity>();
        row->userId = i;
        row->position = i;
        row->name = "Игрок " + std::to_string(i);
        row->points = Inclusive(random, 1000 - 100 * i, 10000 - 1000 * i - 1);
        row->wins = Inclusive(random, 50 - 5 * i, 150 - 15 * i - 1);
        if (i == me) {
            row->name = user.name;
            row->userId = user.userId;
        }
        rows.push_back(row);
    }
    if (me > 9) {
        auto row = std::make_shared<LeaderboardEntity>();
        row->position = me;
        row->name = user.name;
        row->userId = user.userId;
        rows.push_back(row);
    }
    return rows;
}

void CreditPrizes(UserEntity& user, const Base::Network::GameResultEntity& prizes, bool won) {
    user.bonus = AddSaturated(user.bonus, prizes.bonusPrize);
    user.shards = AddSaturated(user.shards, prizes.shardsPrize);
    user.points = AddSaturated(user.points, prizes.points);
    if (won)
        user.wins = AddSaturated(user.wins, 1);
    // Surplus experience carries over and can raise several levels, since the need stays the same
    // here: 90 plus a prize of 40 against a need of 60 goes 130, 70, 10, two levels up.
    user.experience = AddSaturated(user.experience, prizes.experience);
    // A need of 0 or less would never stop filling; such a user keeps the experience as it is.
    while (user.experienceForNextLevel > 0 && user.experience >= user.experienceForNextLevel) {
        user.experience -= user.experienceForNextLevel;
        ++user.level;
    }
}

} // namespace rules
