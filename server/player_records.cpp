/*
 * Creates, reads and advances one player's rows through the Session the caller passes in; nothing
 * here begins or commits a transaction. CreateWorld writes the rows that LoadUser and
 * LoadCollections later turn into protocol records. Levels come from two separate rules: a
 * player's level is stored and raised by AddExperience, while a game's level is computed from its
 * wins each time the record is loaded.
 */
#include "server/player_records.h"

#include "server/schema.h"

#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "rules/rate_table.h"

namespace arcade {

using namespace Base::Network;

int ExperienceForNextLevel(int level) {
    // Level 1 needs 1000 and level 3 needs 3000. A level of zero or below is treated as 1, so the
    // requirement is never zero or negative.
    return 1000 * std::max(1, level);
}

int GameLevel(size_t gameIndex, size_t gameCount, int wins) {
    // The first game starts highest, as in the offline world; every game has its first rate open, and every
    // third win opens one more, up to all four.
    const int start = std::max(1, static_cast<int>(gameCount) - 1 - static_cast<int>(gameIndex));
    // With five games, index 0 starts at 4 and index 2 at 2, while indexes 3 and 4 both start at
    // 1. Wins divide as whole numbers: from a start of 1, two wins change nothing, three give
    // level 2, and nine or more give 4.
    return std::min(4, start + wins / 3);
}

// Expects an account whose games and collections are not written yet. The level stored with each
// game is 0 and is not what players see, because LoadUser works the level out from the wins.
void CreateWorld(Session& s, int64_t userId, const Base::MiniGames::GameData& games) {
    for (const auto& game : games.MiniGamesDatas) {
        s.Exec("INSERT INTO user_games (user_id, game_id, level, wins) VALUES ($1, $2, 0, 0)",
               {userId, std::string(MinigameTypeName(game->Type))});
    }
    // Seeded by the user id, so the draws repeat for the same id with the same standard library.
    // They also depend on their order: the number of collections, then for each one its item count
    // and the shards of each item. An extra draw in between changes everything after it.
    std::mt19937 draw(static_cast<uint32_t>(userId));
    auto range = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(draw); };
    const int count = range(5, 9);
    for (int id = 1; id <= count; ++id) {
        s.Exec("INSERT INTO collections (user_id, collection_id, name, level) VALUES ($1, $2, $3, 1)",
               {userId, int64_t{id}, "Collection - " + std::to_string(id)});
        const int items = range(5, 6);
        for (int j = 1; j <= items; ++j) {
            // Shards required are a multiple of five from 15 to 45; a draw of 4, for example,
            // gives 20.
            s.Exec("INSERT INTO collection_items (user_id, collection_id, item_id, shards, shards_required) "
                   "VALUES ($1, $2, $3, 0, $4)",
                   {userId, int64_t{id}, int64_t{j}, int64_t{range(3, 9) * 5}});
        }
    }
}

std::shared_ptr<UserEntity> LoadUser(Session& s, int64_t userId, const Base::MiniGames::GameData& games) {
    auto row = s.QueryOne("SELECT id, name, level, experience, bonus, shards, wins, points FROM users WHERE id = $1",
                          {userId});
    // An unknown id gives null, which callers have to check before using the record.
    if (!row)
        return nullptr;
    auto user = std::make_shared<UserEntity>();
    user->userId = static_cast<int>(row->Int(0));
    user->name = row->Text(1);
    user->level = static_cast<int>(row->Int(2));
    user->experience = static_cast<int>(row->Int(3));
    user->experienceForNextLevel = ExperienceForNextLevel(user->level);
    user->bonus = static_cast<int>(row->Int(4));
    user->shards = static_cast<int>(row->Int(5));
    user->wins = static_cast<int>(row->Int(6));
    user->points = static_cast<int>(row->Int(7));
    // Every game's wins and tickets in two statements, not two a game: a record is read on most requests.
    std::map<std::string, int, std::less<>> wins;
    for (const auto& w : s.Query("SELECT game_id, wins FROM user_games WHERE user_id = $1", {userId}))
        wins[w.Text(0)] = static_cast<int>(w.Int(1));
    std::map<std::string, std::vector<std::shared_ptr<TicketEntity>>, std::less<>> tickets;
    for (const auto& t : s.Query("SELECT game_id, rate_id, count, is_new FROM tickets WHERE user_id = $1 "
                                 "ORDER BY game_id, rate_id",
                                 {userId})) {
        auto ticket = std::make_shared<TicketEntity>();
        ticket->rateId = static_cast<int>(t.Int(1));
        ticket->count = static_cast<int>(t.Int(2));
        ticket->isNew = t.Int(3) != 0;
        tickets[t.Text(0)].push_back(std::move(ticket));
    }
    const size_t n = games.MiniGamesDatas.size();
    // The catalogue decides which games appear and in what order, and the index feeds both the
    // level and the rates. A game without a stored row still appears with zero wins, and a row for
    // a game outside the catalogue is ignored.
    for (size_t i = 0; i < n; ++i) {
        const std::string gameId(MinigameTypeName(games.MiniGamesDatas[i]->Type));
        auto game = std::make_shared<GameEntity>();
        game->gameId = gameId;
        const auto won = wins.find(gameId);
        game->level = GameLevel(i, n, won == wins.end() ? 0 : won->second);
        if (auto held = tickets.find(gameId); held != tickets.end())
            game->tickets = std::move(held->second);
        game->rates = rules::RatesOf(i);
        user->games.push_back(std::move(game));
    }
    return user;
}

// Reads collections and items in two statements and joins them in memory. The list keeps the
// query's order, while byId points to the same objects, so items added through the map show up in
// the list.
std::vector<std::shared_ptr<CollectionEntity>> LoadCollections(Session& s, int64_t userId) {
    std::vector<std::shared_ptr<CollectionEntity>> list;
    std::map<int, std::shared_ptr<CollectionEntity>> byId;
    for (const auto& c : s.Query("SELECT collection_id, name, level FROM collections WHERE user_id = $1 "
                                 "ORDER BY collection_id",
                                 {userId})) {
        auto collection = std::make_shared<CollectionEntity>();
        collection->collectionId = static_cast<int>(c.Int(0));
        collection->name = c.Text(1);
        collection->level = static_cast<int>(c.Int(2));
        // Has to come before the move below, which leaves this pointer empty.
        byId[collection->collectionId] = collection;
        list.push_back(std::move(collection));
    }
    for (const auto& it : s.Query("SELECT collection_id, item_id, shards, shards_required FROM collection_items "
                                  "WHERE user_id = $1 ORDER BY collection_id, item_id",
                                  {userId})) {
        const auto owner = byId.find(static_cast<int>(it.Int(0)));
        // An item whose collection was not loaded is left out.
        if (owner == byId.end())
            continue;
        auto item = std::make_shared<CollectionItemEntity>();
        item->collectionItemId = static_cast<int>(it.Int(1));
        item->shards = static_cast<int>(it.Int(2));
        item->shardsRequired = static_cast<int>(it.Int(3));
        owner->second->items.push_back(std::move(item));
    }
    return list;
}

// From the score counts the triggers keep: the scores ahead, this score's earlier id blocks, and the few ids of
// its own block. That is a walk over scores and blocks, never over the players.
int64_t PlayersAhead(Session& s, int64_t userId, int64_t points, int64_t wins) {
    // If kRankBlock were 100, user 250 would be in block 2: among equal scores, blocks 0 and 1 are
    // summed from score_blocks, and only ids 200 to 249 are counted in users.
    const int64_t block = userId / kRankBlock;
    const int64_t better =
        s.QueryOne("SELECT COALESCE(SUM(users), 0) FROM score_counts WHERE points > $1 OR (points = $1 AND wins > $2)",
                   {points, wins})
            ->Int(0);
    const int64_t earlierBlocks = s.QueryOne("SELECT COALESCE(SUM(users), 0) FROM score_blocks WHERE points = $1 AND "
                                             "wins = $2 AND block < $3",
                                             {points, wins, block})
                                      ->Int(0);
    const int64_t sameBlock = s.QueryOne("SELECT COUNT(*) FROM users WHERE points = $1 AND wins = $2 AND id >= $3 AND "
                                         "id < $4",
                                         {points, wins, block * kRankBlock, userId})
                                  ->Int(0);
    // The three groups do not overlap, and the player is in none of them, so the leader gets 0.
    return better + earlierBlocks + sameBlock;
}

// The account must exist, since the row is used without a check. Experience is stored as progress
// within the current level, not as a lifetime total.
void AddExperience(Session& s, int64_t userId, int experience) {
    auto row = s.QueryOne("SELECT level, experience FROM users WHERE id = $1", {userId});
    int level = static_cast<int>(row->Int(0));
    int total = static_cast<int>(row->Int(1)) + experience;
    // Loops because one award can fill several levels: 900 at level 1 plus 2200 makes 3100, level
    // 1 takes 1000, level 2 takes 2000, and the player ends at level 3 with 100. Reaching the
    // requirement exactly also raises the level.
    while (total >= ExperienceForNextLevel(level)) {
        total -= ExperienceForNextLevel(level);
        ++level;
    }
    s.Exec("UPDATE users SET level = $1, experience = $2 WHERE id = $3", {int64_t{level}, int64_t{total}, userId});
}

} // namespace arcade
