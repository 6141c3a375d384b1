// A game the executable's sources have never heard of: this test's build feeds one more games/* module to the
// generator that writes the executable's game list, and the registry offers the game with nothing changed in app/.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/game_list.h"
#include "app/scene_registry.h"
#include "engine/scene/testing/test_world.h"
#include "minigame_framework/game_registration.h"

namespace Base::MiniGames {

// What games/dummy would define in its folder.
GameRegistration DummyRegistration() {
    return {Network::MinigameType::Penalty, "Dummy", [](engine::Scene& scene) { scene.CreateObject("DummyGame"); },
            "games/dummy"};
}

} // namespace Base::MiniGames

namespace {

TEST(DummyGame, AGameModuleInTheLayerListIsOfferedWithoutAnEntryInApp) {
    const auto& games = app::RegisteredGames();
    ASSERT_FALSE(games.empty());
    EXPECT_EQ(games.back().SceneName, "Dummy");
    EXPECT_EQ(app::GameAssets().back(), "games/dummy");
    // The shipped games come first, from the same list.
    EXPECT_GT(games.size(), 1u);

    EXPECT_THAT(app::SceneNames(), ::testing::Contains("Dummy"));
    engine::test::TestWorld world;
    app::RegisterScenes(world.Scenes());
    auto op = world.Scenes().LoadSceneAsync("Dummy");
    for (int i = 0; i < 10 && !op->IsDone(); ++i)
        world.StepFrame();
    ASSERT_TRUE(op->IsDone());
    EXPECT_NE(world.FindObject("DummyGame"), nullptr);
}

} // namespace
