/*
 * Tests the game catalogue, a singleton that answers from the user's own list of games. Small
 * builders make users with chosen levels, tickets and rates, and the lookups are checked by
 * comparing pointers, which shows that the very objects are returned and not equal copies. The
 * fixture resets the singleton before and after a case, so the cases do not depend on their order.
 */
#include <gtest/gtest.h>

#include "catalogue/mini_games_system.h"
#include "records/testing/record_builders.h"

using namespace Base::MiniGames;
using namespace Base::Network;

namespace {

// Tickets and rates keep the order of the given ids, so a test can name the expected entry by
// index: with rateIds {1, 2, 3, 4}, rate 3 is rates[2].
std::shared_ptr<GameEntity> Game(std::string id, int level, std::vector<int> ticketRates, std::vector<int> rateIds) {
    auto game = test::MakeGame(std::move(id), level);
    for (int rate : ticketRates)
        game->tickets.push_back(test::MakeTickets(rate));
    for (int rate : rateIds)
        game->rates.push_back(test::MakeRate(rate, rate * 3));
    return game;
}

std::shared_ptr<UserEntity> User(std::vector<std::shared_ptr<GameEntity>> games) {
    return test::MakeUser(std::move(games));
}

class Catalogue : public ::testing::Test {
protected:
    void TearDown() override { MiniGamesSystem::ResetInstance(); }
    // A fresh catalogue per test: the singleton otherwise keeps the last test's user.
    MiniGamesSystem& catalogue = (MiniGamesSystem::ResetInstance(), MiniGamesSystem::Instance());
};

} // namespace

TEST_F(Catalogue, LooksUpGamesRatesAndTicketsOfTheUser) {
    auto user = User({Game("Fighter", 3, {1, 2}, {1, 2, 3, 4}), Game("Penalty", 2, {1}, {1, 2, 3, 4}),
                      Game("RelicHunter", 1, {}, {1, 2}), Game("AlienInvasion", 0, {}, {})});
    catalogue.Init(user);

    EXPECT_EQ(catalogue.GetGame("Penalty"), user->games[1]);
    // Ids are compared with case, so `penalty` does not find `Penalty`.
    EXPECT_EQ(catalogue.GetGame("penalty"), nullptr);
    EXPECT_EQ(catalogue.GetGame("Chess"), nullptr);
    EXPECT_EQ(catalogue.GetRate("Fighter", 3), user->games[0]->rates[2]);
    EXPECT_EQ(catalogue.GetRate("Fighter", 5), nullptr);
    EXPECT_EQ(catalogue.GetRate("Chess", 1), nullptr);
    EXPECT_EQ(catalogue.GetTicket("Fighter", 2), user->games[0]->tickets[1]);
    EXPECT_EQ(catalogue.GetTicket("Penalty", 2), nullptr); // a rate with no tickets held
    EXPECT_EQ(catalogue.GetTicket("Chess", 1), nullptr);
    EXPECT_EQ(catalogue.GetMaxCostLevel(), 3);
}

TEST_F(Catalogue, HoldsTheUsersOwnListSoChangesShowAtOnce) {
    auto user = User({Game("Fighter", 1, {}, {1})});
    catalogue.Init(user);
    // Equal addresses prove that no copy was made, which is why the additions below show without
    // another Init.
    EXPECT_EQ(&catalogue.Controller.Games(), &user->games);

    user->games[0]->tickets.push_back(test::MakeTickets(1, 0));
    EXPECT_EQ(catalogue.GetTicket("Fighter", 1), user->games[0]->tickets.back());
    user->games.push_back(Game("Penalty", 4, {}, {}));
    EXPECT_EQ(catalogue.GetMaxCostLevel(), 4);

    // The catalogue keeps the list alive by itself; a new user record replaces it.
    std::weak_ptr<UserEntity> first = user;
    user.reset();
    // The controller's pointer shares ownership of the whole user, so dropping the test's own
    // reference does not free it.
    EXPECT_FALSE(first.expired());
    EXPECT_NE(catalogue.GetGame("Fighter"), nullptr);
    // Init replaces the last owner of the first user, which frees it, so the weak pointer expires.
    catalogue.Init(User({Game("RelicHunter", 0, {}, {})}));
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(catalogue.GetGame("Fighter"), nullptr);
    EXPECT_NE(catalogue.GetGame("RelicHunter"), nullptr);
}

TEST_F(Catalogue, EmptyOrAbsentListsAnswerNothing) {
    EXPECT_TRUE(catalogue.Controller.Games().empty());
    EXPECT_EQ(catalogue.GetGame("Fighter"), nullptr);
    EXPECT_EQ(catalogue.GetMaxCostLevel(), 0);

    catalogue.Init(User({Game("Fighter", -2, {}, {}), Game("Penalty", 0, {}, {})}));
    // Levels of 0 and below do not count: -2 and 0 together give 0.
    EXPECT_EQ(catalogue.GetMaxCostLevel(), 0);
    // A guest's game has no rates: asking is harmless.
    EXPECT_EQ(catalogue.GetRate("Fighter", 1), nullptr);

    catalogue.Init(nullptr);
    EXPECT_TRUE(catalogue.Controller.Games().empty());

    auto shared = std::make_shared<GameList>(GameList{Game("Penalty", 2, {}, {})});
    // SetGames takes a list on its own, so the lookup works with no user record behind it.
    catalogue.Controller.SetGames(shared);
    EXPECT_EQ(catalogue.GetGame("Penalty"), (*shared)[0]);
}
