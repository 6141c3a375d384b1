// The executable's games: each registration agrees with the data asset it names, and the programs that cannot link
// the games (the server and its tools read the catalogue's list) see the same games in the same order.
#include "app/game_list.h"

#include <set>

#include <gtest/gtest.h>

#include "app/scene_registry.h"
#include "catalogue/game_data.h"
#include "records/minigame_type.h"

namespace {

TEST(GameList, EachRegistrationMatchesItsDataAsset) {
    const auto& games = app::RegisteredGames();
    ASSERT_FALSE(games.empty());
    std::set<std::string> kinds, scenes;
    for (const auto& game : games) {
        SCOPED_TRACE(game.DataAsset);
        auto data = Base::MiniGames::LoadMiniGameData(game.DataAsset);
        ASSERT_TRUE(data) << data.error();
        EXPECT_EQ(data.value()->Type, game.Kind);
        EXPECT_EQ(data.value()->GameSceneName, game.SceneName);
        EXPECT_TRUE(game.Build);
        kinds.insert(std::string(Base::Network::MinigameTypeName(game.Kind)));
        scenes.insert(game.SceneName);
    }
    EXPECT_EQ(kinds.size(), games.size()) << "two games of one kind";
    EXPECT_EQ(scenes.size(), games.size()) << "two games under one scene name";
}

TEST(GameList, TheServersListIsTheRegisteredGamesInMenuOrder) {
    EXPECT_EQ(app::GameAssets(), Base::MiniGames::GameData::DefaultAssetPaths());
}

} // namespace
