/*
 * Runs the offline controller against a simulated world and checks its delays, its refusals and
 * its bookkeeping of users, tickets, games, collections and leaderboards. The fixture's helpers
 * each send one request and then advance world time past the longest delay, so the tests read like
 * synchronous calls. Callbacks write into an Answer record by reference. Entities that come back
 * are the controller's own live objects: tests edit a balance or a ticket list directly and the
 * next request sees the change. Requests that concern the user need a login first, and turns need
 * a game opened with a ticket.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "base/base_behaviour.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/scene/testing/test_world.h"
#include "network/offline_network_controller.h"
#include "rules/random_source.h"

using namespace Base::Network;
using Base::MiniGames::GameData;

namespace {

// Exists only to carry the controller's timed answers. Destroying its scene object silences them,
// which one of the tests below relies on.
struct Host : Base::BaseBehaviour {};

// About 0.0167 s, the slack the timing checks allow, since an answer can arrive only on a frame.
constexpr float kFrame = 1.f / 60.f;

// What came back for one request, and when (seconds of world time after the call).
template <class T> struct Answer {
    // Counters rather than flags, so that a request answered twice shows up as 2 instead of
    // passing unnoticed.
    int completions = 0;
    int errors = 0;
    T value{};
    ErrorKeys keys;
    // Stays at -1 until a callback has run.
    double at = -1;
    // Zero means the request has stayed silent, and one means it was answered exactly once,
    // whether by success or by error.
    int Total() const { return completions + errors; }
};

class OfflineServer : public ::testing::Test {
protected:
    OfflineServer() : data(GameData::Load().value()) {
        // No generator is passed, so this controller seeds its own from the engine's generator.
        // Tests that need a known seed replace it.
        offline = std::make_unique<OfflineNetworkController>(host, data);
    }

    double Now() { return world.GetTime().TimeSinceStart(); }

    // The callback keeps a reference to the record, which must therefore stay alive until the
    // answer arrives or can no longer come. The helpers ensure this by settling before their local
    // record goes out of scope.
    template <class T> std::function<void(const T&)> Complete(Answer<T>& answer) {
        return [this, &answer](const T& value) {
            ++answer.completions;
            answer.value = value;
            answer.at = Now() - callTime;
        };
    }
    template <class T> ErrorAction Error(Answer<T>& answer) {
        return [this, &answer](const ErrorKeys& keys) {
            ++answer.errors;
            answer.keys = keys;
            answer.at = Now() - callTime;
        };
    }
    // Must run right before the request, because the callbacks subtract this moment to get the
    // delay. Tests that never read the delay may leave it out.
    void Call() { callTime = Now(); }
    // Every answer is due within 2 s; a little more shows that nothing else comes.
    void Settle() { world.Advance(2.2f); }

    // Returns the controller's current user, not a snapshot, so later changes to it are visible on
    // both sides. The result is null if the login did not complete.
    std::shared_ptr<UserEntity> LogIn() {
        Answer<std::shared_ptr<UserEntity>> answer;
        Call();
        offline->Login("User", "", Complete(answer), Error(answer));
        Settle();
        EXPECT_EQ(answer.completions, 1);
        return answer.value;
    }
    // Makes no check itself, so a caller can expect either a completed purchase or a refusal with
    // its error keys.
    Answer<std::shared_ptr<UserEntity>> Buy(const std::string& game, int rate) {
        Answer<std::shared_ptr<UserEntity>> answer;
        Call();
        offline->BuyTicket(game, rate, Complete(answer), Error(answer));
        Settle();
        return answer;
    }
    Answer<std::shared_ptr<GameTurnEntity>> Play(const std::string& game, int rate) {
        Answer<std::shared_ptr<GameTurnEntity>> answer;
        Call();
        offline->PlayGame(game, rate, Complete(answer), Error(answer));
        Settle();
        return answer;
    }
    // Takes only a position, because the controller remembers which game the last successful Play
    // opened.
    Answer<std::shared_ptr<GameTurnEntity>> Turn(int position) {
        Answer<std::shared_ptr<GameTurnEntity>> answer;
        Call();
        offline->DoGameTurn(position, Complete(answer), Error(answer));
        Settle();
        return answer;
    }
    Answer<std::shared_ptr<GameResultEntity>> End() {
        Answer<std::shared_ptr<GameResultEntity>> answer;
        Call();
        offline->EndGame(Complete(answer), Error(answer));
        Settle();
        return answer;
    }
    using Collections = std::vector<std::shared_ptr<CollectionEntity>>;
    Answer<Collections> GetCollections() {
        Answer<Collections> answer;
        Call();
        offline->GetCollections(Complete(answer), Error(answer));
        Settle();
        return answer;
    }
    // Both ids count from 1, so collection 1 and item 1 are the first elements of their lists.
    Answer<Collections> Spend(int collectionId, int itemId) {
        Answer<Collections> answer;
        Call();
        offline->UseFragmentsOnCollectionItem(collectionId, itemId, Complete(answer), Error(answer));
        Settle();
        return answer;
    }
    Answer<Collections> Reward(int collectionId) {
        Answer<Collections> answer;
        Call();
        offline->GetCollectionReward(collectionId, Complete(answer), Error(answer));
        Settle();
        return answer;
    }

    // Declared first because the host lives inside it. Members are destroyed in reverse order, so
    // the controller goes before the host and world it works with.
    engine::test::TestWorld world{2024};
    Host& host = world.CreateObject("GameSystem").AddComponent<Host>();
    GameData data;
    // Passed in when a test makes its own tickets. It is separate from the controller's generator,
    // so making tickets does not disturb the controller's draws.
    rules::SeededRandom random{1};
    std::unique_ptr<OfflineNetworkController> offline;
    double callTime = 0;
};

// Hands out the live record, so changing its tickets changes what the controller will accept. An
// unknown id gives null, and callers that dereference at once rely on the game being in the data.
std::shared_ptr<GameEntity> FindGame(const UserEntity& user, const std::string& id) {
    for (const auto& game : user.games) {
        if (game->gameId == id) {
            return game;
        }
    }
    return nullptr;
}

// Null means the user holds no ticket for that rate, because an entry is removed with its last
// ticket instead of staying at a count of zero.
std::shared_ptr<TicketEntity> FindTicket(const GameEntity& game, int rateId) {
    for (const auto& ticket : game.tickets) {
        if (ticket->rateId == rateId) {
            return ticket;
        }
    }
    return nullptr;
}

} // namespace

TEST_F(OfflineServer, LoginInventsAUserWithOneGameForEachDataEntry) {
    auto user = LogIn();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->userId, 666);
    EXPECT_EQ(user->name, "Игрок");
    EXPECT_EQ(user->level, 13);
    EXPECT_GE(user->bonus, 5000);
    EXPECT_LE(user->bonus, 9998);
    EXPECT_GE(user->shards, 100);
    EXPECT_LE(user->shards, 4999);
    EXPECT_GE(user->experience, 0);
    EXPECT_LE(user->experience, 99);
    EXPECT_GE(user->experienceForNextLevel, 50);
    EXPECT_LE(user->experienceForNextLevel, 99);
    EXPECT_EQ(user->wins, 0);
    EXPECT_EQ(user->points, 0);

    ASSERT_EQ(user->games.size(), 4u);
    const std::vector<std::string> ids{"Fighter", "Penalty", "RelicHunter", "AlienInvasion"};
    // The expected rates run from 1 to the game's level minus one: level 3 gives rates 1 and 2,
    // level 2 gives rate 1, and levels 1 and 0 give none.
    const std::vector<std::vector<int>> ticketRates{{1, 2}, {1}, {}, {}};
    for (size_t i = 0; i < 4; ++i) {
        const auto& game = *user->games[i];
        EXPECT_EQ(game.gameId, ids[i]);
        EXPECT_EQ(game.level, 3 - static_cast<int>(i));
        std::vector<int> rates;
        for (const auto& ticket : game.tickets) {
            rates.push_back(ticket->rateId);
            EXPECT_TRUE(ticket->isNew);
            EXPECT_GE(ticket->count, 1);
            EXPECT_LE(ticket->count, 4);
        }
        // Compares whole lists, so a missing, extra or reordered ticket entry fails too.
        EXPECT_EQ(rates, ticketRates[i]) << game.gameId;
        ASSERT_EQ(game.rates.size(), 4u);
        for (int k = 0; k < 4; ++k) {
            const auto& rate = *game.rates[static_cast<size_t>(k)];
            // Game index plus rate id drives all the amounts. The last game (index 3) at rate 4
            // gives 7, so it costs 21 and can pay up to 700 experience, 35 bonus and 70 shards.
            const int v = static_cast<int>(i) + 1 + k;
            EXPECT_EQ(rate.rateId, k + 1);
            EXPECT_EQ(rate.cost, 3 * v);
            EXPECT_EQ(rate.maxExperiencePrize, 100 * v);
            EXPECT_EQ(rate.maxBonusPrize, 5 * v);
            EXPECT_EQ(rate.maxShardPrize, 10 * v);
            EXPECT_EQ(rate.minExperiencePrize, 0);
            EXPECT_EQ(rate.minShardPrize, 0);
        }
    }
    EXPECT_EQ(user->games[3]->rates[3]->cost, 21);

    // A second login replaces the user; the answer is a new object.
    EXPECT_NE(LogIn(), user);
}

// Forty rounds of two requests give eighty delays, enough to expect some near both ends of the
// range.
TEST_F(OfflineServer, EveryAnswerComesOnceBetweenHalfASecondAndTwoSeconds) {
    LogIn();
    double earliest = 10, latest = 0;
    for (int i = 0; i < 40; ++i) {
        Answer<std::shared_ptr<UserEntity>> user;
        Answer<int> logout;
        Call();
        offline->GetUser(Complete(user), Error(user));
        // The logout callback takes no argument, so the record is filled by hand and its value is
        // left untouched.
        offline->Logout(
            [&] {
                ++logout.completions;
                logout.at = Now() - callTime;
            },
            Error(logout));
        // Nothing answers inside the call or in the first half second.
        world.Advance(0.5f - kFrame);
        // The world stands one frame short of half a second here, the last moment at which silence
        // is certain.
        EXPECT_EQ(user.Total() + logout.Total(), 0);
        // Together with the time already advanced this reaches about 2.68 s after the call, well
        // past the latest allowed answer.
        Settle();
        ASSERT_EQ(user.completions, 1);
        ASSERT_EQ(logout.completions, 1);
        EXPECT_EQ(user.errors + logout.errors, 0);
        for (double at : {user.at, logout.at}) {
            earliest = std::min(earliest, at);
            latest = std::max(latest, at);
        }
    }
    EXPECT_GE(earliest, 0.5 - 1e-4);
    EXPECT_LE(latest, 2.0 + kFrame + 1e-4); // a wait ends on the frame that reaches it
    EXPECT_LT(earliest, 0.7);               // and the delays spread over the whole range
    EXPECT_GT(latest, 1.8);
}

TEST_F(OfflineServer, PurchasesTakeTheCostAndCountTicketsPerRate) {
    auto user = LogIn();
    auto fighter = FindGame(*user, "Fighter");
    auto held = FindTicket(*fighter, 1);
    // Cleared by hand because new entries start as true; a purchase that rebuilt the entry instead
    // of raising its count would set it again.
    held->isNew = false;
    const int heldCount = held->count;

    // Exactly enough bonus for rate 3 of the air strike (cost 9): it succeeds and leaves nothing.
    user->bonus = 9 + 3;
    auto first = Buy("Fighter", 1); // an entry exists: one more ticket, isNew kept
    ASSERT_EQ(first.completions, 1);
    EXPECT_EQ(first.value, user); // the very object the client already holds
    EXPECT_EQ(held->count, heldCount + 1);
    EXPECT_FALSE(held->isNew);
    EXPECT_EQ(user->bonus, 9);

    auto second = Buy("Fighter", 3); // no entry yet: a new one with one ticket
    ASSERT_EQ(second.completions, 1);
    EXPECT_EQ(user->bonus, 0);
    auto added = FindTicket(*fighter, 3);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->count, 1);
    EXPECT_TRUE(added->isNew);

    struct Refused {
        const char* game;
        int rate;
    };
    // Each case fails for its own reason: rate 2 costs 6 and only 5 is left, rate 5 does not
    // exist, and no game is called Chess.
    user->bonus = 5;
    for (const Refused& r : {Refused{"Fighter", 2}, Refused{"Fighter", 5}, Refused{"Chess", 1}}) {
        auto refused = Buy(r.game, r.rate);
        EXPECT_EQ(refused.completions, 0) << r.game << r.rate;
        EXPECT_EQ(refused.keys, ErrorKeys{"Error"}) << r.game << r.rate;
    }
    EXPECT_EQ(user->bonus, 5);
    // Rates 1 and 2 came with the login and rate 3 was bought; the refusals added nothing.
    EXPECT_EQ(fighter->tickets.size(), 3u);
}

TEST_F(OfflineServer, PlayingUsesATicketAndTheLastOneRemovesTheEntry) {
    auto user = LogIn();
    auto relic = FindGame(*user, "RelicHunter");
    // This game gets no tickets at login, so the test supplies an entry with two: the first play
    // leaves one and the second removes the entry.
    relic->tickets.push_back(OfflineNetworkController::GenerateTickets("RelicHunter", 1, 2, random));

    auto opened = Play("RelicHunter", 1);
    ASSERT_EQ(opened.completions, 1);
    EXPECT_EQ(opened.value->state, std::vector<int>(10, -1)); // five steps of two doors
    EXPECT_FALSE(opened.value->finished);
    ASSERT_EQ(relic->tickets.size(), 1u);
    EXPECT_EQ(relic->tickets[0]->count, 1);
    EXPECT_TRUE(relic->tickets[0]->isNew);

    // The first game is still unfinished at this point; opening another is accepted as long as a
    // ticket is left.
    ASSERT_EQ(Play("RelicHunter", 1).completions, 1);
    EXPECT_TRUE(relic->tickets.empty());
    auto again = Play("RelicHunter", 1);
    EXPECT_EQ(again.completions, 0);
    EXPECT_EQ(again.keys, ErrorKeys{"Error"});
    EXPECT_EQ(Play("AlienInvasion", 1).keys, ErrorKeys{"Error"}); // level 0: no tickets at all
}

TEST_F(OfflineServer, TurnsPlayTheOpenGameAndEndCreditsPrizesWithinTheRate) {
    auto user = LogIn();
    // Running totals kept by the test, starting from what the login gave, to be compared with the
    // user after every game.
    int bonus = user->bonus, shards = user->shards, wins = 0;
    auto fighter = FindGame(*user, "Fighter");
    const RateEntity rate = *fighter->rates[0]; // experience 0-100, shards 0-10, bonus up to 5
    bool sawWin = false, sawLoss = false;
    // The outcome is random, so games repeat until one win and one loss have been seen, with 30 as
    // the limit.
    for (int game = 0; game < 30 && !(sawWin && sawLoss); ++game) {
        // Each play uses up a ticket, so the list is reset to a single fresh one to keep the next
        // play from being refused.
        fighter->tickets = {OfflineNetworkController::GenerateTickets("Fighter", 1, 1, random)};
        auto opened = Play("Fighter", 1);
        ASSERT_EQ(opened.completions, 1);
        auto turned = Turn(2);
        ASSERT_EQ(turned.completions, 1);
        EXPECT_EQ(turned.value, opened.value); // the same record, played on
        EXPECT_TRUE(turned.value->finished);   // the air strike has one turn
        EXPECT_EQ(turned.value->bonusPrize, 0) << "only a tomb walk offers a bonus";
        // The played position holds 1 after a win, so the outcome is read from the same index that
        // was passed to Turn.
        const bool won = turned.value->state[2] == 1;
        // A finished game refuses further turns but stays open for End, which still has to credit
        // the prizes.
        EXPECT_EQ(Turn(1).keys, ErrorKeys{"Error"}); // nothing more to play on a finished game

        auto result = End();
        ASSERT_EQ(result.completions, 1);
        const auto& prizes = *result.value;
        EXPECT_GE(prizes.experience, rate.minExperiencePrize);
        EXPECT_LE(prizes.experience, rate.maxExperiencePrize);
        EXPECT_GE(prizes.shardsPrize, rate.minShardPrize);
        EXPECT_LE(prizes.shardsPrize, rate.maxShardPrize);
        if (won) {
            sawWin = true;
            ++wins;
            EXPECT_GE(prizes.bonusPrize, 1);
            EXPECT_LE(prizes.bonusPrize, rate.maxBonusPrize);
            EXPECT_EQ(prizes.points, 100);
        } else {
            sawLoss = true;
            EXPECT_EQ(prizes.bonusPrize, 0);
            // A loss pays fixed amounts, 10 experience and 5 shards, which also lie inside this
            // rate's ranges of 0 to 100 and 0 to 10.
            EXPECT_EQ(prizes.experience, 10);
            EXPECT_EQ(prizes.shardsPrize, 5);
            EXPECT_EQ(prizes.points, 0);
        }
        // What the answer says is what the user got, and a repeated end credits nothing twice.
        bonus += prizes.bonusPrize;
        shards += prizes.shardsPrize;
        EXPECT_EQ(user->bonus, bonus);
        EXPECT_EQ(user->shards, shards);
        EXPECT_EQ(user->wins, wins);
        // Ending again is not an error: it returns the same result object and leaves the balance
        // alone.
        auto repeat = End();
        ASSERT_EQ(repeat.completions, 1);
        EXPECT_EQ(repeat.value, result.value);
        EXPECT_EQ(user->bonus, bonus);
    }
    // Without these two checks, a run of only wins or only losses would pass with one branch never
    // tested.
    EXPECT_TRUE(sawWin);
    EXPECT_TRUE(sawLoss);
}

// After each survived step the walk offers a growing bonus; ending then pays exactly that offer.
TEST_F(OfflineServer, ATombWalkCanEndByTakingTheBonusItOffers) {
    auto user = LogIn();
    auto relic = FindGame(*user, "RelicHunter");
    bool took = false;
    for (int game = 0; game < 40 && !took; ++game) {
        relic->tickets = {OfflineNetworkController::GenerateTickets("RelicHunter", 1, 1, random)};
        ASSERT_EQ(Play("RelicHunter", 1).completions, 1);
        // The record is shared with the controller, so the next turn updates it in place and the
        // later check of the offer reads the new value through this same pointer.
        auto record = Turn(0).value;
        ASSERT_NE(record, nullptr);
        if (record->finished) {
            EXPECT_EQ(record->bonusPrize, 0) << "a lost walk offers nothing";
            ASSERT_EQ(End().completions, 1);
            continue;
        }
        // This game has index 2, so rate 1 allows a bonus of 5 * 3 = 15. Each of the five steps
        // adds a fifth: 3 after the first, 6 after the second.
        EXPECT_EQ(record->bonusPrize, 3) << "a fifth of the rate's 15 after one step of five";
        if (Turn(1).value->finished) {
            ASSERT_EQ(End().completions, 1);
            continue;
        }
        ASSERT_EQ(record->bonusPrize, 6) << "the offer grows";
        const int bonus = user->bonus;
        // The walk is not finished here; ending early is how the offer is taken, and the amount
        // paid is the 6 last shown.
        auto result = End();
        ASSERT_EQ(result.completions, 1);
        EXPECT_EQ(result.value->bonusPrize, 6);
        EXPECT_EQ(user->bonus, bonus + 6);
        EXPECT_EQ(Turn(0).keys, ErrorKeys{"Error"}) << "the walk is over once its bonus is taken";
        took = true;
    }
    EXPECT_TRUE(took);
}

// The invented world and its games come from the controller's own generator: one seed, one world, whatever else
// draws from the engine's generator meanwhile (the games' effects do, as many times as frames run).
TEST_F(OfflineServer, ASeededWorldRepeats) {
    // An explicit seed, or none: the controller then seeds its own from the engine's generator (the run's --seed).
    const auto play = [this](std::optional<uint32_t> seed, int otherDraws) {
        offline = std::make_unique<OfflineNetworkController>(
            host, data, seed ? std::make_shared<rules::SeededRandom>(*seed) : nullptr);
        auto user = LogIn();
        // Collects the encoded user, turns and results in one string, so two runs are equal only
        // if all that encoded data matches.
        std::string story = engine::json::EncodeJson(*user);
        auto penalty = FindGame(*user, "Penalty");
        for (int game = 0; game < 8; ++game) {
            // The number of foreign draws grows with each game. With 3 that is 0, 3, 6 and so on
            // up to 21, so a controller reading the engine's generator during play would drift
            // from the undisturbed run.
            for (int i = 0; i < otherDraws * game; ++i)
                engine::Random::Range(0, 100);
            penalty->tickets = {OfflineNetworkController::GenerateTickets("Penalty", 1, 1, random)};
            Play("Penalty", 1);
            std::shared_ptr<GameTurnEntity> record;
            // Shoots at positions 0, 1 and 2 in turn and stops early once the record is finished,
            // because a further turn would be refused.
            for (int kick = 0; kick < 3 && !(record && record->finished); ++kick)
                record = Turn(kick).value;
            story += engine::json::EncodeJson(*record) + engine::json::EncodeJson(*End().value);
        }
        return story;
    };
    const std::string first = play(77, 0);
    EXPECT_EQ(play(77, 3), first);
    // A different seed has to change the story; otherwise the equality above would also hold for a
    // world that ignores its seed.
    EXPECT_NE(play(78, 0), first);
    // The engine's generator is put back to the same state before each unseeded run, because the
    // controller takes its seed from there when it is built. The extra draws in the second run
    // come after that moment.
    engine::Random::InitState(5);
    const std::string fromEngine = play(std::nullopt, 0);
    engine::Random::InitState(5);
    EXPECT_EQ(play(std::nullopt, 5), fromEngine);
}

TEST_F(OfflineServer, TurnsAndEndWithoutAnOpenGameFail) {
    // Logs in first, so that the errors below come from the missing game and not from a missing
    // user.
    LogIn();
    EXPECT_EQ(Turn(0).keys, ErrorKeys{"Error"});
    EXPECT_EQ(End().keys, ErrorKeys{"Error"});

    // A tomb walk ended before its first step has no door to read: it counts as lost.
    auto user = LogIn();
    FindGame(*user, "RelicHunter")->tickets = {OfflineNetworkController::GenerateTickets("RelicHunter", 1, 1, random)};
    ASSERT_EQ(Play("RelicHunter", 1).completions, 1);
    auto result = End();
    ASSERT_EQ(result.completions, 1);
    EXPECT_EQ(result.value->bonusPrize, 0);
    // The same 5 shards that a lost air strike pays.
    EXPECT_EQ(result.value->shardsPrize, 5);
}

// Runs without a login, since collections do not depend on a user.
TEST_F(OfflineServer, CollectionsAreInventedOnceAndKept) {
    auto first = GetCollections();
    ASSERT_EQ(first.completions, 1);
    const auto& list = first.value;
    ASSERT_GE(list.size(), 5u);
    ASSERT_LE(list.size(), 9u);
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& collection = *list[i];
        EXPECT_EQ(collection.collectionId, static_cast<int>(i) + 1);
        EXPECT_EQ(collection.name, "Collection - " + std::to_string(i + 1));
        EXPECT_GE(collection.level, 1);
        EXPECT_LE(collection.level, 3);
        ASSERT_GE(collection.items.size(), 5u);
        ASSERT_LE(collection.items.size(), 6u);
        for (size_t j = 0; j < collection.items.size(); ++j) {
            const auto& item = *collection.items[j];
            EXPECT_EQ(item.collectionItemId, static_cast<int>(j) + 1);
            EXPECT_EQ(item.shardsRequired % 5, 0);
            EXPECT_GE(item.shardsRequired, 15);
            EXPECT_LE(item.shardsRequired, 45);
            EXPECT_GE(item.shards, 0);
            // Equality is allowed, so an invented item may already be complete.
            EXPECT_LE(item.shards, item.shardsRequired);
        }
    }
    // Compares pointers, so a second set of records with equal contents would fail.
    EXPECT_EQ(GetCollections().value, list); // the same records again
}

TEST_F(OfflineServer, ShardsMoveIntoAnItemUpToWhatItStillNeeds) {
    auto user = LogIn();
    auto collections = GetCollections().value;
    // A reference into the controller's own record, so the values set below are what the next
    // request works with.
    auto& item = *collections[0]->items[0];
    item.shardsRequired = 40;

    struct Case {
        int userShards, itemShards;
        int userAfter, itemAfter;
    };
    // The amount moved is the smaller of what the user has and what the item lacks. With 100
    // against 10 of 40, 30 move and 70 remain; with 12, all 12 move and the item reaches 22; a
    // full item takes nothing.
    const Case cases[] = {{0, 10, 0, 10}, {100, 10, 70, 40}, {12, 10, 0, 22}, {5, 40, 5, 40}};
    for (const auto& c : cases) {
        user->shards = c.userShards;
        item.shards = c.itemShards;
        auto answer = Spend(1, 1);
        // Moving nothing, because the user has no shards or the item is full, still completes;
        // only unknown ids are errors.
        ASSERT_EQ(answer.completions, 1) << c.userShards << "/" << c.itemShards;
        EXPECT_EQ(answer.value, collections);
        EXPECT_EQ(user->shards, c.userAfter) << c.userShards << "/" << c.itemShards;
        EXPECT_EQ(item.shards, c.itemAfter) << c.userShards << "/" << c.itemShards;
    }
    user->shards = 30;
    EXPECT_EQ(Spend(1, 99).keys, ErrorKeys{"Error"});
    EXPECT_EQ(Spend(99, 1).keys, ErrorKeys{"Error"});
    EXPECT_EQ(user->shards, 30);
}

TEST_F(OfflineServer, RewardPaysByIdAndLevelThenRaisesTheLevelAndEmptiesTheItems) {
    auto user = LogIn();
    auto collections = GetCollections().value;
    auto& fourth = *collections[3];
    // Fixes the level, which is otherwise invented between 1 and 3, so that the payment and the
    // raised level can be checked as exact numbers.
    fourth.level = 2;
    const int bonus = user->bonus;
    auto answer = Reward(4);
    ASSERT_EQ(answer.completions, 1);
    EXPECT_EQ(user->bonus, bonus + 40);
    EXPECT_EQ(fourth.level, 3);
    for (const auto& item : fourth.items) {
        EXPECT_EQ(item->shards, 0);
    }
    EXPECT_EQ(Reward(42).keys, ErrorKeys{"Error"});
    EXPECT_EQ(user->bonus, bonus + 40);
}

TEST_F(OfflineServer, LeaderboardPlacesTheUserInOrBelowTheTopTen) {
    auto user = LogIn();
    bool sawInside = false, sawBelow = false;
    // Whether the user lands inside the top ten is random, so the request repeats until both
    // layouts have been seen, at most 40 times.
    for (int call = 0; call < 40 && !(sawInside && sawBelow); ++call) {
        Answer<std::vector<std::shared_ptr<LeaderboardEntity>>> answer;
        Call();
        offline->GetLeaderboards(Complete(answer), Error(answer));
        Settle();
        ASSERT_EQ(answer.completions, 1);
        const auto& rows = answer.value;
        ASSERT_GE(rows.size(), 10u);
        int mine = 0;
        for (int i = 0; i < 10; ++i) {
            const auto& row = *rows[static_cast<size_t>(i)];
            EXPECT_EQ(row.position, i);
            // The range shrinks by row: row 0 holds 1000 to 9999 points and row 9 holds 100 to
            // 999. Neighbouring ranges overlap, so points need not fall from row to row.
            EXPECT_GE(row.points, 1000 - 100 * i);
            EXPECT_LE(row.points, 10000 - 1000 * i - 1);
            EXPECT_GE(row.wins, 50 - 5 * i);
            EXPECT_LE(row.wins, 150 - 15 * i - 1);
            if (row.userId == user->userId) {
                ++mine;
                EXPECT_EQ(row.name, user->name);
            } else {
                EXPECT_EQ(row.userId, i);
                EXPECT_EQ(row.name, "Игрок " + std::to_string(i));
            }
        }
        // An eleventh row appears only when the user is not among the ten. It carries the user's
        // own place, 10 to 19, with no points or wins.
        if (rows.size() == 11) {
            sawBelow = true;
            EXPECT_EQ(mine, 0);
            const auto& last = *rows[10];
            EXPECT_GT(last.position, 9);
            EXPECT_LE(last.position, 19);
            EXPECT_EQ(last.userId, user->userId);
            EXPECT_EQ(last.name, user->name);
            EXPECT_EQ(last.points, 0);
            EXPECT_EQ(last.wins, 0);
        } else {
            sawInside = true;
            EXPECT_EQ(rows.size(), 10u);
            EXPECT_EQ(mine, 1);
        }
    }
    EXPECT_TRUE(sawInside);
    EXPECT_TRUE(sawBelow);
}

TEST_F(OfflineServer, BeforeLoginOperationsOnTheUserFail) {
    Answer<std::shared_ptr<UserEntity>> user;
    Call();
    offline->GetUser(Complete(user), Error(user));
    Settle();
    EXPECT_EQ(user.keys, ErrorKeys{"Error"});
    EXPECT_EQ(Buy("Fighter", 1).keys, ErrorKeys{"Error"});
    EXPECT_EQ(Play("Fighter", 1).keys, ErrorKeys{"Error"});
    // Collections can be had without a user. Fetching them first means the two failures below are
    // due to the missing login and not to missing collections.
    ASSERT_EQ(GetCollections().completions, 1);
    EXPECT_EQ(Spend(1, 1).keys, ErrorKeys{"Error"});
    EXPECT_EQ(Reward(1).keys, ErrorKeys{"Error"});
    Answer<std::vector<std::shared_ptr<LeaderboardEntity>>> rows;
    offline->GetLeaderboards(Complete(rows), Error(rows));
    Settle();
    EXPECT_EQ(rows.keys, ErrorKeys{"Error"});
}

TEST_F(OfflineServer, PendingAnswersStopWithTheHostOrTheController) {
    // Declared before the second controller so that the records outlive it and the callbacks it
    // holds.
    Answer<std::shared_ptr<UserEntity>> controllerGone, hostGone, later;
    offline->Login("a", "b", Complete(controllerGone), Error(controllerGone));
    OfflineNetworkController second(host, data);
    second.Login("a", "b", Complete(hostGone), Error(hostGone));
    offline.reset(); // the facade was replaced by the next login
    // Shorter than the half-second minimum delay, so the second login is still waiting when its
    // host is destroyed.
    world.Advance(0.3f);
    engine::Destroy(host.GetSceneObject());
    Settle();
    EXPECT_EQ(controllerGone.Total(), 0);
    EXPECT_EQ(hostGone.Total(), 0);

    // The controller object outlives its host here. A new request then gets neither callback, only
    // a warning in the log.
    second.GetUser(Complete(later), Error(later));
    Settle();
    EXPECT_EQ(later.Total(), 0);
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Warning, "host of timed answers is gone"));
}

TEST_F(OfflineServer, ACallbackMayReplaceTheControllerThatAnswers) {
    Answer<std::shared_ptr<UserEntity>> answer;
    offline->Login(
        "a", "b",
        [&](const std::shared_ptr<UserEntity>& user) {
            // Destroys the controller while its own answer is being delivered. The captures and
            // the user argument are used afterwards, so delivery must keep both the callback and
            // the record alive without help from the controller.
            offline = std::make_unique<OfflineNetworkController>(host, data);
            ++answer.completions;
            answer.value = user;
        },
        Error(answer));
    Settle();
    ASSERT_EQ(answer.completions, 1);
    EXPECT_EQ(answer.value->userId, 666); // the record outlives the controller that made it
}
