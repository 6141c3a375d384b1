// Collections (shards into items, the reward of a complete collection, paid once a level) and the leaderboard.
#include <algorithm>

#include "server/arcade_service.h"
#include "server/path_ids.h"
#include "server/player_records.h"
#include "server/refusal.h"

namespace arcade {

using namespace Base::Network;

namespace {
// Reads through the caller's session, so after PutShards or ClaimReward the reply already shows
// the rows changed earlier in the same transaction.
Reply WithCollections(Session& s, int64_t userId) {
    Reply r;
    engine::json::WriteValue(r.data, LoadCollections(s, userId));
    return r;
}
} // namespace

Reply ArcadeService::Collections(const std::string& authorization) {
    return AsUser(authorization, {}, [&](Session& s, int64_t userId) { return WithCollections(s, userId); });
}

Reply ArcadeService::PutShards(const std::string& authorization, const std::string& collectionId,
                               const std::string& itemId, const std::string& key) {
    const auto c = PathId(collectionId);
    const auto i = PathId(itemId);
    if (!c || !i)
        return Reply::Fail(404, keys::kCollectionNotFound);
    const Repeatable repeat{key, "shards " + collectionId + "/" + itemId};
    return AsUser(authorization, repeat, [&](Session& s, int64_t userId) {
        // The user_id condition ties the row to the caller: another user's item gives the same 404
        // as one that does not exist.
        auto item = s.QueryOne("SELECT shards, shards_required FROM collection_items WHERE user_id = $1 AND "
                               "collection_id = $2 AND item_id = $3",
                               {userId, *c, *i});
        if (!item)
            return Reply::Fail(404, keys::kCollectionNotFound);
        const int64_t held = s.QueryOne("SELECT shards FROM users WHERE id = $1", {userId})->Int(0);
        // The move is capped by what the user holds and by what the item still lacks. With 30 held
        // and an item at 15 of 20, min(30, 5) moves 5; with 3 held it moves 3. An item at or past
        // its requirement gives zero or less, which max turns into 0, so shards never flow back to
        // the user.
        const int64_t moved = std::max<int64_t>(0, std::min(held, item->Int(1) - item->Int(0)));
        s.Exec("UPDATE collection_items SET shards = shards + $1 WHERE user_id = $2 AND collection_id = $3 AND "
               "item_id = $4",
               {moved, userId, *c, *i});
        // The amount added to the item leaves the user's balance in the same transaction, so a
        // failure here undoes both updates.
        s.Exec("UPDATE users SET shards = shards - $1 WHERE id = $2", {moved, userId});
        return WithCollections(s, userId);
    });
}

Reply ArcadeService::ClaimReward(const std::string& authorization, const std::string& collectionId,
                                 const std::string& key) {
    const auto c = PathId(collectionId);
    if (!c)
        return Reply::Fail(404, keys::kCollectionNotFound);
    const Repeatable repeat{key, "reward " + collectionId};
    return AsUser(authorization, repeat, [&](Session& s, int64_t userId) {
        auto collection =
            s.QueryOne("SELECT level FROM collections WHERE user_id = $1 AND collection_id = $2", {userId, *c});
        if (!collection)
            return Reply::Fail(404, keys::kCollectionNotFound);
        // Counts the items still short of shards. COUNT(*) yields one row even when nothing
        // matches, so the result is read without a check for an absent row.
        auto missing = s.QueryOne("SELECT COUNT(*) FROM collection_items WHERE user_id = $1 AND collection_id = $2 AND "
                                  "shards < shards_required",
                                  {userId, *c});
        if (missing->Int(0) > 0)
            return Reply::Fail(409, keys::kRewardUnavailable);
        const int64_t level = collection->Int(0);
        // The reward is looked up with the level read before the increment below: a collection at
        // level 2 is paid for level 2 and then moves to 3.
        s.Exec("UPDATE users SET bonus = bonus + $1 WHERE id = $2",
               {int64_t{
                    Base::MiniGames::GameData::GetCollectionBonusReward(static_cast<int>(*c), static_cast<int>(level))},
                userId});
        s.Exec("UPDATE collections SET level = level + 1 WHERE user_id = $1 AND collection_id = $2", {userId, *c});
        // Emptying the items closes the claim: an item that requires 5 shards is short again at 0,
        // so the next claim gets 409 until it is refilled.
        s.Exec("UPDATE collection_items SET shards = 0 WHERE user_id = $1 AND collection_id = $2", {userId, *c});
        return WithCollections(s, userId);
    });
}

Reply ArcadeService::Leaderboard(const std::string& authorization) {
    return AsUser(authorization, {}, [&](Session& s, int64_t userId) {
        std::vector<std::shared_ptr<LeaderboardEntity>> rows;
        bool listed = false;
        // Positions count from 0, so the leader gets 0 and the tenth row 9.
        int position = 0;
        for (const auto& u : s.Query("SELECT id, name, wins, points FROM users ORDER BY points DESC, wins DESC, id "
                                     "LIMIT 10")) {
            auto row = std::make_shared<LeaderboardEntity>();
            row->userId = static_cast<int>(u.Int(0));
            row->position = position++;
            row->name = u.Text(1);
            row->wins = static_cast<int>(u.Int(2));
            row->points = static_cast<int>(u.Int(3));
            listed = listed || u.Int(0) == userId;
            rows.push_back(std::move(row));
        }
        // A caller outside the top ten is appended after it, so the reply can hold eleven rows.
        if (!listed) {
            auto me = s.QueryOne("SELECT id, name, wins, points FROM users WHERE id = $1", {userId});
            // The result is used directly as a 0-based position: 14 players ahead means position
            // 14. Its ranking has to agree with the ORDER BY above, or the appended row would
            // contradict the list.
            const int64_t ahead = PlayersAhead(s, userId, me->Int(3), me->Int(2));
            auto row = std::make_shared<LeaderboardEntity>();
            row->userId = static_cast<int>(userId);
            row->position = static_cast<int>(ahead);
            row->name = me->Text(1);
            row->wins = static_cast<int>(me->Int(2));
            row->points = static_cast<int>(me->Int(3));
            rows.push_back(std::move(row));
        }
        Reply r;
        engine::json::WriteValue(r.data, rows);
        return r;
    });
}

} // namespace arcade
