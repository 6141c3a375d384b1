/*
 * Plays the game server inside the process: an operation is queued as a delayed answer on the host
 * component, and apart from inventing the collections, its checks and changes run when that answer
 * is due, against the state of that moment. Login makes the user whom purchases, games and rewards
 * then change; PlayGame turns a held ticket into an open game, DoGameTurn advances it and EndGame
 * settles it. One generator feeds delays, invented records, turns and prizes, so a seed repeats
 * this world only while the draws come in the same order.
 */
#include "network/offline_network_controller.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/base_behaviour.h"
#include "base/extensions.h"
#include "engine/core/arrivals.h"
#include "engine/core/log.h"
#include "rules/offline_world.h"
#include "rules/prizes.h"

namespace Base::Network {

namespace {

// Adds in 64 bits, where two ints cannot overflow, and clamps the sum back to the int range:
// 2147483000 + 1000 gives 2147483647 instead of wrapping to a negative balance.
int AddSaturated(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Returns void, so the answer lambdas can refuse and leave in one statement, `return
// Fail(onError)`.
void Fail(const ErrorAction& onError) {
    Extensions::SafeInvoke(onError, OfflineNetworkController::kError);
}

} // namespace

// The host is kept as a handle, not a reference, so that WaitRandomTime can notice when it is
// gone. The generator is shared ownership because PlayGame hands the same one to each emulation.
OfflineNetworkController::OfflineNetworkController(engine::Component& host, MiniGames::GameData gameData,
                                                   std::shared_ptr<rules::RandomSource> random)
    : _hostComponent(host.GetHandle()), _gameData(std::move(gameData)),
      _random(random ? std::move(random) : MinigameEmulation::SeededFromEngine()) {}

void OfflineNetworkController::WaitRandomTime(std::function<void()> work) {
    // Drawn before the host is looked up, so a request takes its delay from the generator even
    // when it will not be answered.
    const float delay = rules::AnswerDelay(*_random);
    engine::Component* host = _hostComponent.Get();
    if (!host) {
        engine::Log::Warning("Offline server: the host of timed answers is gone; the request is not answered");
        return;
    }
    // The weak pointer is copied into the closure because `work` usually holds a bare `this`. When
    // the controller is destroyed `_alive` goes with it, lock() yields null and `work` is skipped,
    // so that `this` is not used after its end.
    BaseBehaviour::DoSomethingAfterDelay(*host, delay, [alive = std::weak_ptr<int>(_alive), work = std::move(work)] {
        if (alive.lock()) {
            engine::Arrivals::Note(); // the offline server's answer arrives now
            work();
        }
    });
}

// ---- lookups -------------------------------------------------------------------------------------------------

std::shared_ptr<GameEntity> OfflineNetworkController::GetGame(const std::string& gameId) const {
    // No user exists until a Login answer has arrived, so a null result here also covers "not
    // logged in". Callers rely on this: a game that was found proves that `_user` is set.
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

// Tickets are grouped in one entry per rate with a count. PlayGame removes an entry when its count
// runs out, so null is the normal answer for a rate with no tickets left.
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

// The collections stay unset until the first GetCollections request; before that each lookup here,
// and through it each item lookup, gives null and the calling operation fails.
std::shared_ptr<CollectionEntity> OfflineNetworkController::GetCollection(int collectionId) const {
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
    // A negative count is raised to 0 first; cast directly to size_t it would become a huge
    // length.
    record->state.assign(static_cast<size_t>(std::max(turns, 0)), GameTurnEntity::kNotPlayed);
    return record;
}

std::shared_ptr<TicketEntity> OfflineNetworkController::GenerateTickets(const std::string& /*gameId*/, int rateId,
                                                                        int count, rules::RandomSource& random) {
    // The game id plays no part, because the caller puts the entry into the ticket list of the
    // right game.
    return rules::InventTickets(rateId, count, random);
}

std::shared_ptr<CollectionEntity> OfflineNetworkController::GenerateTestCollection(int id,
                                                                                   rules::RandomSource& random) {
    return rules::InventCollection(id, random);
}

// Needs the open game, its stake, its record and the user, which EndGame checks beforehand. It
// draws from the generator and credits the user, so it must run once per game; EndGame ensures
// that by keeping the result.
std::shared_ptr<GameResultEntity> OfflineNetworkController::Settle() {
    const MinigameType type = _gameEntity->GeType();
    // Unlike the game server, this one lets any game end early; one without an offer ends by its last turn.
    const rules::Ending ending = rules::EndingNow(type, *_rate, *_gameTurnEntity, _position)
                                     .value_or(rules::ByLastTurn(type, *_gameTurnEntity, _position));
    auto result = std::make_shared<GameResultEntity>(rules::PrizesOf(ending, type, *_rate, *_gameTurnEntity, *_random));
    // The answer carries exactly what the user is credited with.
    rules::CreditPrizes(*_user, *result, ending == rules::Ending::Won);
    return result;
}

// ---- operations ----------------------------------------------------------------------------------------------
// Each answer's work ends with the callback, given local copies of the shared records: a callback may replace
// this controller, so nothing of it is touched afterwards.

void OfflineNetworkController::Login(const std::string& /*login*/, const std::string& /*password*/,
                                     UserAction onComplete, ErrorAction /*onError*/) {
    // Accepts whatever credentials are given and does not call onError. Each login invents a new
    // user, so balances and tickets of an earlier one on this controller are dropped.
    WaitRandomTime([this, onComplete = std::move(onComplete)] {
        _user = rules::InventUser(_gameData, *_random);
        auto user = _user;
        Extensions::SafeInvoke(onComplete, user);
    });
}

void OfflineNetworkController::Logout(SimpleAction onComplete, ErrorAction /*onError*/) {
    // Clears nothing: the user, the collections and any open game stay as they are, and the answer
    // only reports completion.
    WaitRandomTime([onComplete = std::move(onComplete)] { Extensions::SafeInvoke(onComplete); });
}

void OfflineNetworkController::GetUser(UserAction onComplete, ErrorAction onError) {
    WaitRandomTime([this, onComplete = std::move(onComplete), onError = std::move(onError)] {
        // Tested when the answer is due, not when the request is made. Delays are random, so a
        // GetUser sent right after Login can come due first, for instance after 0.5 s against 2.0
        // s, and then fails.
        if (!_user) {
            return Fail(onError);
        }
        auto user = _user;
        Extensions::SafeInvoke(onComplete, user);
    });
}

void OfflineNetworkController::BuyTicket(const std::string& gameId, int rateId, UserAction onComplete,
                                         ErrorAction onError) {
    // The id is captured by value, since the caller's string may be gone by the time the delay
    // ends.
    WaitRandomTime([this, gameId, rateId, onComplete = std::move(onComplete), onError = std::move(onError)] {
        auto game = GetGame(gameId);
        auto rate = game ? GetRate(*game, rateId) : nullptr;
        // A rate can only be found through a game of the user, so `_user` is set once the first
        // test passes. A balance equal to the cost is enough: 50 bonus buys a ticket for 50 and
        // leaves 0.
        if (!rate || _user->bonus < rate->cost) {
            return Fail(onError);
        }
        _user->bonus -= rate->cost;
        if (auto ticket = GetTicket(gameId, rateId)) {
            ++ticket->count;
        } else {
            // The explicit count of 1 matters, as -1 would ask for a random number of tickets.
            game->tickets.push_back(GenerateTickets(gameId, rateId, 1, *_random));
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
        auto rate = game ? GetRate(*game, rateId) : nullptr;
        auto data = _gameData.GetMiniGameDataContainer(gameId);
        // A game missing from the game list cannot be emulated, nor one of no known stake paid: refuse before the
        // ticket is used up.
        if (!ticket || !data || !rate) {
            return Fail(onError);
        }
        // The ticket is used up when the game opens; isNew stays, so an offline game never shows as paused.
        if (--ticket->count <= 0) {
            // `ticket` is a separate shared pointer, not a reference into the list, so the value
            // being compared stays valid while the list is rearranged.
            std::erase(game->tickets, ticket);
        }
        _gameEntity = game;
        _rate = rate;
        // Must be cleared for the new game: a result left from the previous one would make
        // DoGameTurn refuse turns and EndGame hand out the old prizes.
        _result = nullptr;
        // Replaces any game still open, which then ends without being settled or credited. Start
        // cannot fail for lack of game data, because `data` was checked above.
        _emulation = std::make_unique<MinigameEmulation>(data, _random);
        _gameTurnEntity = _emulation->Start(0);
        auto turn = _gameTurnEntity;
        Extensions::SafeInvoke(onComplete, turn);
    });
}

void OfflineNetworkController::DoGameTurn(int position, GameTurnAction onComplete, ErrorAction onError) {
    WaitRandomTime([this, position, onComplete = std::move(onComplete), onError = std::move(onError)] {
        // A server refuses turns on no game or on a finished one; so does this one.
        if (!_emulation || !_gameTurnEntity || _gameTurnEntity->finished || _result) {
            return Fail(onError);
        }
        // The callbacks for a played turn stay outside this block, so an exception thrown by the
        // caller's own code is not reported as a refused turn.
        try {
            _gameTurnEntity = _emulation->DoTurn(position, MinigameEmulation::TrainingMode::Random);
            // Set after DoTurn, which clears the prize on the record; in the other order the offer
            // would be lost.
            _gameTurnEntity->bonusPrize = rules::BonusOffer(_gameEntity->GeType(), *_rate, *_gameTurnEntity);
            // Remembered only once played: a refused turn must not change which slot the end result reads.
            _position = position;
        } catch (const std::exception& e) {
            // A position without a slot ends up here. DoTurn leaves the record unchanged in that
            // case, so the game stays open and the player can send another position.
            engine::Log::Error(std::string("Offline server: turn refused: ") + e.what());
            return Fail(onError);
        }
        auto turn = _gameTurnEntity;
        Extensions::SafeInvoke(onComplete, turn);
    });
}

void OfflineNetworkController::EndGame(GameResultAction onComplete, ErrorAction onError) {
    WaitRandomTime([this, onComplete = std::move(onComplete), onError = std::move(onError)] {
        if (!_gameTurnEntity || !_gameEntity || !_rate || !_user) {
            return Fail(onError);
        }
        // Storing the result also closes the game to further turns, even if its record is not
        // marked finished.
        if (!_result) {
            _result = Settle();
        }
        auto result = _result;
        Extensions::SafeInvoke(onComplete, result);
    });
}

void OfflineNetworkController::GetCollections(CollectionsAction onComplete, ErrorAction /*onError*/) {
    // Invented at the time of the request, before the delay is drawn, so the answer can read the
    // optional without a check. No user is needed.
    if (!_collections) {
        _collections = rules::InventCollections(*_random);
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
        // Moves what is missing, limited by what the user holds: with 10 held and an item at 25 of
        // 30, 5 move and 5 remain. An item already full gives 0, and one above its requirement
        // would give a negative number, which the outer max turns into 0. Both still answer with
        // success.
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
        // Raised only after the reward was computed, because the reward depends on the level being
        // completed. The items then start again from zero for the next level.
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
        if (!_user) {
            return Fail(onError);
        }
        // The board is made anew for each request and not stored. It is built completely before
        // the callback starts, so the callback may replace this controller.
        Extensions::SafeInvoke(onComplete, rules::InventLeaderboard(*_user, *_random));
    });
}

} // namespace Base::Network
