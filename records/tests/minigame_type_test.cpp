/*
 * Pins the text ids of the mini-game types. Naming a type and parsing the name must be inverse
 * operations, and an entity must resolve its id by the same exact spelling, throwing where the
 * parser merely returns no value.
 */
#include "records/game_entity.h"
#include "records/minigame_type.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Base::Network;

TEST(GameEntity, WireIdsAreTheEnumeratorNamesAndRoundTrip) {
    EXPECT_EQ(MinigameTypeName(MinigameType::AlienInvasion), "AlienInvasion");
    EXPECT_EQ(MinigameTypeName(MinigameType::Fighter), "Fighter");
    EXPECT_EQ(MinigameTypeName(MinigameType::RelicHunter), "RelicHunter");
    EXPECT_EQ(MinigameTypeName(MinigameType::Penalty), "Penalty");
    for (MinigameType type : kAllMinigameTypes) {
        EXPECT_EQ(ParseMinigameType(MinigameTypeName(type)), type);
    }
    EXPECT_THROW(MinigameTypeName(static_cast<MinigameType>(4)), std::invalid_argument);
}

TEST(GameEntity, GeTypeMatchesTheIdExactly) {
    GameEntity game;
    game.gameId = "Penalty";
    EXPECT_EQ(game.GeType(), MinigameType::Penalty);
    game.gameId = "RelicHunter";
    EXPECT_EQ(game.GeType(), MinigameType::RelicHunter);

    // Near misses in case, spacing and form: there is no trimming, no case folding and no parsing
    // of a number as a type.
    for (const char* id : {"penalty", "PENALTY", "Penalty ", " Penalty", "relicHunter", "", "3", "Tomb"}) {
        SCOPED_TRACE(id);
        game.gameId = id;
        EXPECT_FALSE(ParseMinigameType(id).has_value());
        EXPECT_THROW(game.GeType(), std::invalid_argument);
    }
}
