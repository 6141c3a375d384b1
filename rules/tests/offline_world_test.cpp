/*
 * Checks two properties of the invented offline world: a seed fixes all of it, and prizes credited
 * to a user add up and carry surplus experience into new levels. The first test compares whole
 * worlds as encoded text, so a difference in one field is enough to show.
 */
#include <gtest/gtest.h>

#include "engine/core/json.h"
#include "rules/offline_world.h"

namespace {

using Base::MiniGames::GameData;
using Base::MiniGames::MiniGameDataContainer;
using Base::Network::MinigameType;

GameData FourGames() {
    GameData data;
    for (MinigameType type :
         {MinigameType::Fighter, MinigameType::Penalty, MinigameType::RelicHunter, MinigameType::AlienInvasion}) {
        auto game = std::make_shared<MiniGameDataContainer>();
        game->Type = type;
        data.MiniGamesDatas.push_back(game);
    }
    return data;
}

// The user is invented before the rest, and all four inventions share one generator, so a changed
// number of draws in one shifts those that follow.
std::string World(uint32_t seed) {
    rules::SeededRandom random(seed);
    auto user = rules::InventUser(FourGames(), random);
    return engine::json::EncodeJson(*user) + engine::json::EncodeJson(rules::InventCollections(random)) +
           engine::json::EncodeJson(rules::InventLeaderboard(*user, random)) +
           std::to_string(rules::AnswerDelay(random));
}

TEST(OfflineWorld, OneSeedInventsTheSameWorld) {
    EXPECT_EQ(World(5), World(5));
    EXPECT_NE(World(5), World(6));
}

TEST(OfflineWorld, PrizesReachTheUserAndFillLevels) {
    Base::Network::UserEntity user;
    user.level = 3;
    user.experience = 40;
    user.experienceForNextLevel = 50;
    user.bonus = 100;
    Base::Network::GameResultEntity prizes;
    prizes.bonusPrize = 7;
    prizes.shardsPrize = 9;
    // With the 40 already there this makes 155; three levels of 50 leave 5 over.
    prizes.experience = 115;
    prizes.points = 200;
    rules::CreditPrizes(user, prizes, true);
    EXPECT_EQ(user.bonus, 107);
    EXPECT_EQ(user.shards, 9);
    EXPECT_EQ(user.points, 200);
    EXPECT_EQ(user.wins, 1);
    EXPECT_EQ(user.level, 6) << "155 experience fills three levels of 50";
    EXPECT_EQ(user.experience, 5);
    rules::CreditPrizes(user, {}, false);
    EXPECT_EQ(user.wins, 1) << "a game not won is no win";
}

} // namespace
