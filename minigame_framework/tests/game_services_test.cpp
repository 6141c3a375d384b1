// The driver's class-wide services: leaving through the running game's turn service, and delayed calls that live
// and die with the running game.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/scene_singleton.h"
#include "engine/scene/testing/test_world.h"
#include "minigame_framework/game_services.h"
#include "minigame_framework/turn_service.h"

namespace Base::MiniGames {
namespace {

struct CountingTurns : TurnService {
    int backToMenu = 0;
    std::shared_ptr<Network::GameTurnEntity> StartGame(bool) override { return nullptr; }
    void DoTurn(int, TurnCallback, std::function<void()>) override {}
    void EndGame() override {}
    void BackToMainMenu() override { ++backToMenu; }
    void ShowExitWindow() override {}
};

struct Driver : engine::SceneSingleton<Driver>, GameServices<Driver> {
    std::shared_ptr<TurnService> turnService;
};

struct GameServicesTest : ::testing::Test {
    engine::test::TestWorld world;
    std::shared_ptr<CountingTurns> turns = std::make_shared<CountingTurns>();

    Driver& Running() {
        Driver& d = world.CreateObject("Game").AddComponent<Driver>();
        d.turnService = turns;
        return d;
    }
    void Advance(float seconds) {
        for (float t = 0.f; t < seconds; t += 1.f / 60.f)
            world.StepFrame();
    }
};

TEST_F(GameServicesTest, ExitLeadsBackThroughTheRunningGameOnly) {
    Driver::Exit();
    Driver& d = Running();
    Driver::Exit();
    EXPECT_EQ(turns->backToMenu, 1);
    engine::Destroy(d.GetSceneObject());
    world.StepFrame();
    Driver::Exit();
    EXPECT_EQ(turns->backToMenu, 1);
}

TEST_F(GameServicesTest, ADelayedCallRunsOnTheRunningGameAfterItsTime) {
    int calls = 0;
    Driver::Defer([&] { ++calls; }, 0.5f); // no game yet: dropped
    Driver& d = Running();
    world.StepFrame();
    Driver::Defer([&] { ++calls; }, 0.5f);
    Advance(0.4f);
    EXPECT_EQ(calls, 0);
    Advance(0.2f);
    EXPECT_EQ(calls, 1);
    Driver::Defer(nullptr, 0.1f);
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Warning, "a delayed call without a callback"));

    // A call asked for on an inactive game, or pending when the game goes, never runs.
    d.GetSceneObject().SetActive(false);
    Driver::Defer([&] { ++calls; }, 0.1f);
    d.GetSceneObject().SetActive(true);
    Driver::Defer([&] { ++calls; }, 0.1f);
    engine::Destroy(d.GetSceneObject());
    Advance(1.f);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace Base::MiniGames
