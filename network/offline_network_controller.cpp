/*
 * Plays the server's part in memory. An operation wraps its work in a lambda and gives it to
 * WaitRandomTime; when the delay ends, the lambda looks up the shared records, refuses through
 * Fail if something is missing, changes the records in place and calls back. Checks therefore see
 * the state at answer time, not at call time. Login has to be answered before operations that need
 * a user, and PlayGame before DoGameTurn and EndGame, which work on the game it opened.
 */
#include "network/offline_network_controller.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/base_behaviour.h"
#include "base/extensions.h"
#include "engine/core/arrivals.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace Base::Network {

namespace {

// Whole numbers with both ends included; the engine's integer range leaves the upper end out.
int RandomInclusive(int minValue, int maxValue) {
    // A roll of 0 to 1 asks the engine for 0 to 2 and yields 0 or 1. maxValue must stay below the
    // largest int, or the + 1 overflows.
    return engine::Random::Range(minValue, maxValue + 1);
}

// Adds in 64 bits, where two ints cannot overflow, then clamps: 2147483600 + 100 gives 2147483647
// instead of wrapping to a negative balance.
int AddSaturated(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Fail(const ErrorAction& onError) {
    Extensions::SafeInvoke(onError, OfflineNetworkController::kError);
}

} // namespace

// Keeps a handle instead of a reference, so a host that has since gone shows up as null in
// WaitRandomTime.
OfflineNetworkController::OfflineNetworkController(engine::Component& host, MiniGames::GameData gameData)
    : _hostComponent(host.GetHandle()), _gameData(std::move(gameData)) {}

// Each request draws its own delay, so overlapping requests can be answered out of order: one sent
// first with 1.8 s finishes after one sent next with 0.6 s. A caller that depends on an earlier
// result must wait for its callback.
void OfflineNetworkController::WaitRandomTime(std::function<void()> work) {
    const float delay = engine::Random::Range(0.5f, 2.0f);
    engine::Component* host = _hostComponent.Get();
    if (!host) {
        engine::Log::Warning("Offline server: the host of timed answers is gone; the request is not answered");
        return;
    }
    // The work usually captures a raw `this`, so the weak reference is tested before it runs. Once
    // the controller is destroyed, _alive is gone, lock() gives null and the work is skipped.
    BaseBehaviour::DoSomethingAfterDelay(*host, delay, [alive = std::weak_ptr<int>(_alive), work = std::move(work)] {
        if (alive.lock()) {
            engine::Arrivals::Note(); // the offline server's answer arrives now
            work();
        }
    });
}

// ---- lookups -------------------------------------------------------------------------------------------------

std::shared_ptr<GameEntity> OfflineNetworkController::GetGame(const std::string& gameId) const {
    // Before the first answered login there is no user, so a lookup fails like one for an unknown
    // game; GetTicket inherits this check.
    if (!_user) {
        return nullptr;
    }
    for (const auto& game : _user->games) {
        if (game->gameId == gameId) {
            return game;
        }
    }
    return nullptr;
}

std::shared_ptr<RateEntity> OfflineNetworkController::GetRate(const GameEntity& game, int rateId) {
    for (const auto& rate : game.rates) {
        if (rate->rateId == rateId) {
            return rate;
        }
    }
    return nullptr;
}

// Null covers three cases: no user, no such game, or no ticket entry for the rate. A non-null
// result therefore proves that the user and the game exist, which PlayGame relies on.
std::shared_ptr<TicketEntity> OfflineNetworkController::GetTicket(const std::string& gameId, int rateId) const {
    auto game = GetGame(gameId);
    if (!game) {
        return nullptr;
    }
    for (const auto& ticket : game->tickets) {
        if (ticket->rateId == rateId) {
            return ticket;
        }
    }
    return nullptr;
}

std::shared_ptr<CollectionEntity> OfflineNetworkController::GetCollection(int collectionId) const {
    // Collections do not exist until the first GetCollections call, so shard spending and reward
    // claims before it are refused.
    if (!_collections) {
        return nullptr;
    }
    for (const auto& collection : *_collections) {
        if (collection->collectionId == collectionId) {
            return collection;
        }
    }
    return nullptr;
}

std::shared_ptr<CollectionItemEntity> OfflineNetworkController::GetCollectionItem(int collectionId, int itemId) const {
    auto collection = GetCollection(collectionId);
    if (!collection) {
        return nullptr;
    }
    for (const auto& item : collection->items) {
        if (item->collectionItemId == itemId) {
            return item;
        }
    }
    return nullptr;
}

// ---- the invented world --------------------------------------------------------------------------------------

std::shared_ptr<GameTurnEntity> OfflineNetworkController::GetStartTurnEntity(int turns) {
    auto record = std::make_shared<GameTurnEntity>();
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // size. With 3 the record holds -1, -1, -1.
    record->state.assign(static_cast<size_t>(std::max(turns, 0)), GameTurnEntity::kNotPlayed);
    return record;
}

std::shared_ptr<TicketEntity> OfflineNetworkController::GenerateTickets(const std::string& /*gameId*/, int rateId,
                                                                        int count) {
    auto ticket = std::make_shared<TicketEntity>();
    ticket->isNew = true;
    ticket->rateId = rateId;
    // Only -1 asks for a random count; other values, 0 included, are stored as given.
    ticket->count = count == -1 ? RandomInclusive(1, 4) : count;
    return ticket;
}

std::shared_ptr<CollectionEntity> OfflineNetworkController::GenerateTestCollection(int id) {
    auto collection = std::make_shared<CollectionEntity>();
    collection->collectionId = id;
    collection->name = "Collection - " + std::to_string(id);
    collection->level = RandomInclusive(1, 3);
    const int itemCount = RandomInclusive(5, 6);
    for (int j = 1; j <= itemCount; ++j) {
        const bool full = RandomInclusive(0, 1) == 1;
        // Multiples of 5 from 15 to 45.
        const int required = RandomInclusive(3, 9) * 5;
        auto item = std::make_shared<CollectionItemEntity>();
        item->collectionItemId = j;
        item->shardsRequired = required;
        // An item not drawn as full is short by at least one shard: with 15 required it gets 0 to
        // 14.
        item->shards = full ? required : RandomInclusive(0, required - 1);
        collection->items.push_back(item);
    }
    return collection;
}

// Reads only the game list and random draws, so each login produces a new user and tickets or
// balances of the earlier one are lost.
std::shared_ptr<UserEntity> OfflineNetworkController::MakeUser() const {
    auto user = std::make_shared<UserEntity>();
    user->userId = 666;
    user->name = "Игрок";
    user->level = 13;
    user->bonus = RandomInclusive(5000, 9998);
    user->shards = RandomInclusive(100, 4999);
    user->experience = RandomInclusive(0, 99);
    user->experienceForNextLevel = RandomInclusive(50, 99);
    const int n = static_cast<int>(_gameData.MiniGamesDatas.size());
    for (int i = 0; i < n; ++i) {
        auto game = std::make_shared<GameEntity>();
        game->gameId = std::string(MinigameTypeName(_gameData.MiniGamesDatas[static_cast<size_t>(i)]->Type));
        // With five games the levels run 4, 3, 2, 1, 0.
        game->level = n - 1 - i; // the first game is the most advanced, the last one is still locked
        // Tickets cover rates 1 to level - 1: a level 4 game starts with entries for rates 1, 2
        // and 3, while levels 1 and 0 start with none.
        for (int rateId = 1; rateId <= game->level - 1; ++rateId) {
            game->tickets.push_back(GenerateTickets(game->gameId, rateId, -1));
        }
        for (int k = 0; k < 4; ++k) {
            // Price and prizes grow with both the game's place and the rate. The first game's
            // rates cost 3, 6, 9 and 12, the second's 6, 9, 12 and 15.
            const int v = i + 1 + k;
            auto rate = std::make_shared<RateEntity>();
            rate->rateId = k + 1;
            rate->cost = 3 * v;
            rate->maxExperiencePrize = 100 * v;
            rate->maxBonusPrize = 5 * v;
            rate->maxShardPrize = 10 * v;
            game->rates.push_back(rate);
        }
        user->games.push_back(game);
    }
    return user;
}

// Reads _user without a check, so the caller must make sure that a user exists.
std::vector<std::shared_ptr<LeaderboardEntity>> OfflineNetworkController::MakeLeaderboard() const {
    // The user's place is drawn from 0 to 19 but the table has ten rows. A draw of 0 to 9 puts the
    // user into that row; a higher one adds an eleventh row below.
    const int me = RandomInclusive(0, 19);
    std::vector<std::shared_ptr<LeaderboardEntity>> rows;
    for (int i = 0; i < 10; ++i) {
        auto row = std::make_shared<LeaderboardEntity>();
        row->userId = i;
        row->position = i;
        row->name = "Игрок " + std::to_string(i);
        // Both ranges slide down with the row: row 0 draws 1000 to 9999 points and 50 to 149 wins,
        // row 9 draws 100 to 999 points and 5 to 14 wins.
        row->points = RandomInclusive(1000 - 100 * i, 10000 - 1000 * i - 1);
        row->wins = RandomInclusive(50 - 5 * i, 150 - 15 * i - 1);
        if (i == me) {
            row->name = _user->name;
            row->userId = _user->userId;
        }
        rows.push_back(row);
    }
    if (me > 9) {
        auto row = std::make_shared<LeaderboardEntity>();
        // Keeps the real place, so the positions may jump, for example from 9 to 14. Points and
        // wins are not set for this row.
        row->position = me;
        row->name = _user->name;
        row->userId = _user->userId;
        rows.push_back(row);
    }
    return rows;
}

// Needs both _gameTurnEntity and _gameEntity; EndGame checks them first. A result above 0 for the
// last played position counts as a win.
std::shared_ptr<GameResultEntity> OfflineNetworkController::MakeResult() const {
    bool won = false;
    try {
        won = _gameTurnEntity->Result(_gameEntity->GeType(), _position) > 0;
    } catch (const std::exception& e) {
        // A game ended before its first turn has no slot to read: it was not won.
        engine::Log::Info(std::string("Offline server: game ended without a played turn (") + e.what() + ")");
    }
    auto result = std::make_shared<GameResultEntity>();
    if (won) {
        result->bonusPrize = RandomInclusive(10, 19);
        // A win gives 1000 to 1900 experience in steps of 100 and an even number of shards from 20
        // to 38.
        result->experience = RandomInclusive(10, 19) * 100;
        result->shardsPrize = RandomInclusive(10, 19) * 2;
    } else {
        // A loss still pays a fixed consolation and leaves bonusPrize at its default.
        result->experience = 10;
        result->shardsPrize = 5;
    }
    return result;
}

// ---- operations ----------------------------------------------------------------------------------------------
// Each answer's work ends with the callback, given local copies of the shared records: a callback may replace
// this controller, so nothing of it is touched afterwards.

void OfflineNetworkController::Login(const std::string& /*login*/, const std::string& /*password*/,
                                     UserAction onComplete, ErrorAction /*onError*/) {
    // The login and password are not looked at and onError is not used. Only the user is replaced;
    // collections already invented carry over.
    WaitRandomTime([this, onComplete = std::move(onComplete)] {
        _user = MakeUser();
        auto user = _user;
        Extensions::SafeInvoke(onComplete, user);
    });
}

// Clears nothing: the user and collections stay in memory, and the work needs no `this`.
void OfflineNetworkController::Logout(SimpleAction onComplete, ErrorAction /*onError*/) {
    WaitRandomTime([onComplete = std::move(onComplete)] { Extensions::SafeInvoke(onComplete); });
}

void OfflineNetworkController::GetUser(UserAction onComplete, ErrorAction onError) {
    WaitRandomTime([this, onComplete = std::move(onComplete), onError = std::move(onError)] {
        if (!_user) {
            return Fail(onError);
        }
        auto user = _user;
        Extensions::SafeInvoke(onComplete, user);
    });
}

void OfflineNetworkController::BuyTicket(const std::string& gameId, int rateId, UserAction onComplete,
                                         ErrorAction onError) {
    WaitRandomTime([this, gameId, rateId, onComplete = std::move(onComplete), onError = std::move(onError)] {
        auto game = GetGame(gameId);
        auto rate = game ? GetRate(*game, rateId) : nullptr;
        // A rate is found only through a game of an existing user, so testing `rate` first makes
        // the _user access valid. A balance equal to the cost is enough.
        if (!rate || _user->bonus < rate->cost) {
            return Fail(onError);
        }
        _user->bonus -= rate->cost;
        if (auto ticket = GetTicket(gameId, rateId)) {
            ++ticket->count;
        } else {
            // PlayGame removes used-up entries, so a purchase may have to create one. The explicit
            // 1 keeps GenerateTickets from rolling a random count.
            game->tickets.push_back(GenerateTickets(gameId, rateId, 1));
        }
        auto user = _user;
        Extensions::SafeInvoke(onComplete, user);
    });
}

void OfflineNetworkController::PlayGame(const std::string& gameId, int rateId, GameTurnAction onComplete,
                                        ErrorAction onError) {
    WaitRandomTime([this, gameId, rateId, onComplete = std::move(onComplete), onError = std::move(onError)] {
        auto game = GetGame(gameId);
        auto ticket = GetTicket(gameId, rateId);
        auto data = _gameData.GetMiniGameDataContainer(gameId);
        // A game missing from the game list cannot be emulated: refuse before the ticket is used up.
        if (!ticket || !data) {
            return Fail(onError);
        }
        // The ticket is used up when the game opens; isNew stays, so an offline game never shows as paused.
        if (--ticket->count <= 0) {
            // Dropping the entry at zero makes GetTicket return null next time, which is how a
            // game without tickets is refused. The local pointer keeps the record alive during the
            // erase.
            std::erase(game->tickets, ticket);
        }
        // Opening a game replaces the previous one, finished or not. The game entity is kept
        // because MakeResult needs its type.
        _gameEntity = game;
        _emulation = std::make_unique<MinigameEmulation>(data);
        _gameTurnEntity = _emulation->Start(0);
        auto turn = _gameTurnEntity;
        Extensions::SafeInvoke(onComplete, turn);
    });
}

void OfflineNetworkController::DoGameTurn(int position, GameTurnAction onComplete, ErrorAction onError) {
    WaitRandomTime([this, position, onComplete = std::move(onComplete), onError = std::move(onError)] {
        // A server refuses turns on no game or on a finished one; so does this one.
        if (!_emulation || !_gameTurnEntity || _gameTurnEntity->finished) {
            return Fail(onError);
        }
        try {
            // If DoTurn throws, this assignment does not happen and the previous record stays
            // current.
            _gameTurnEntity = _emulation->DoTurn(position, MinigameEmulation::TrainingMode::Random);
            // Remembered only once played: a refused turn must not change which slot the end result reads.
            _position = position;
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Offline server: turn refused: ") + e.what());
            return Fail(onError);
        }
        auto turn = _gameTurnEntity;
        Extensions::SafeInvoke(onComplete, turn);
    });
}

void OfflineNetworkController::EndGame(GameResultAction onComplete, ErrorAction onError) {
    WaitRandomTime([this, onComplete = std::move(onComplete), onError = std::move(onError)] {
        if (!_gameTurnEntity || !_gameEntity) {
            return Fail(onError);
        }
        // Prizes are only reported; the in-memory user is not credited.
        Extensions::SafeInvoke(onComplete, MakeResult());
    });
}

void OfflineNetworkController::GetCollections(CollectionsAction onComplete, ErrorAction /*onError*/) {
    // The collections are made once, in the call itself and not after the delay, so the delayed
    // work can read the optional without a check. Overlapping calls share the same set.
    if (!_collections) {
        const int count = RandomInclusive(5, 9);
        _collections.emplace();
        for (int id = 1; id <= count; ++id) {
            _collections->push_back(GenerateTestCollection(id));
        }
    }
    WaitRandomTime([this, onComplete = std::move(onComplete)] {
        // Copies the list but not the collections in it: the receiver shares those records and
        // sees later shard and level changes.
        auto collections = *_collections;
        Extensions::SafeInvoke(onComplete, collections);
    });
}

void OfflineNetworkController::UseFragmentsOnCollectionItem(int collectionId, int itemId, CollectionsAction onComplete,
                                                            ErrorAction onError) {
    WaitRandomTime([this, collectionId, itemId, onComplete = std::move(onComplete), onError = std::move(onError)] {
        auto item = GetCollectionItem(collectionId, itemId);
        if (!item || !_user) {
            return Fail(onError);
        }
        // Moves what the item lacks or what the user has, whichever is less: with 100 shards and
        // an item at 10 of 25, 15 move and 85 remain. The lower bound of 0 stops an overfilled
        // item from paying shards back. Moving 0 still counts as success.
        const int moved = std::max(0, std::min(_user->shards, item->shardsRequired - item->shards));
        item->shards += moved;
        _user->shards -= moved;
        auto collections = *_collections;
        Extensions::SafeInvoke(onComplete, collections);
    });
}

void OfflineNetworkController::GetCollectionReward(int collectionId, CollectionsAction onComplete,
                                                   ErrorAction onError) {
    WaitRandomTime([this, collectionId, onComplete = std::move(onComplete), onError = std::move(onError)] {
        auto collection = GetCollection(collectionId);
        if (!collection || !_user) {
            return Fail(onError);
        }
        // Completeness is not checked here; the collections window only offers the claim for a full set.
        _user->bonus =
            AddSaturated(_user->bonus, MiniGames::GameData::GetCollectionBonusReward(collectionId, collection->level));
        // Raised after the reward was computed, so the bonus is for the level just completed. The
        // items are then emptied to be collected again, with their required amounts unchanged.
        ++collection->level;
        for (const auto& item : collection->items) {
            item->shards = 0;
        }
        auto collections = *_collections;
        Extensions::SafeInvoke(onComplete, collections);
    });
}

void OfflineNetworkController::GetLeaderboards(LeaderboardsAction onComplete, ErrorAction onError) {
    WaitRandomTime([this, onComplete = std::move(onComplete), onError = std::move(onError)] {
        // MakeLeaderboard puts the user's name and id into the table, so without a user the
        // request is refused.
        if (!_user) {
            return Fail(onError);
        }
        Extensions::SafeInvoke(onComplete, MakeLeaderboard());
    });
}

} // namespace Base::Network
