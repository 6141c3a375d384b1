// The real tomb scene with the real controller: a training walk without the root object, from the start action
// through taps on the totems to the result window.
#include "minigame_framework/mini_game_controller.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/scene/testing/test_world.h"
#include "games/tomb/game.h"
#include "games/tomb/tomb.h"
#include "games/tomb/tomb_scene.h"
#include "minigame_framework/testing/training_scene.h"

namespace Sapper::test {
namespace {

using Base::MiniGames::MiniGameController;

// Plays a training walk by touch, tapping the left totem of the current step each time. It asks
// for a finished turn and a game result, not for a win.
TEST(TombTrainingScene, TapsOnTheTotemsWalkToTheResult) {
    engine::test::TestWorld world(99);
    engine::RenderService::Of(world).SetScreenSize({1280, 720});
    MiniGameController* controller = Base::MiniGames::test::LoadTrainingScene(world, kSceneName, BuildScene);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(Base::MiniGames::test::PressStart(world));
    ASSERT_EQ(Game::GetInstance()->gameState, GameState::AnimatingStart);
    // Eight rounds of 3.2 s bound the walk, so a game that never finishes fails the checks below
    // and doesn't hang.
    for (int step = 0; step < 8 && Game::GetInstance()->gameState != GameState::Finished; ++step) {
        world.Advance(3.2f);
        Game& game = *Game::GetInstance();
        // A round that finds the game still busy only spends its time.
        if (game.gameState != GameState::Idle)
            continue;
        Tomb& tomb = *game.Part<Tomb>(LogicPart::Tomb);
        engine::SceneObject* totem = tomb.leftTombs[tomb.currentPos].Get()->GetSceneObject().Parent();
        // Worked out anew for each tap, since the camera moves between steps and the screen point
        // moves with it.
        const glm::vec2 at(engine::Camera::Main()->WorldToScreenPoint(totem->GetTransform().Position()));
        engine::Input::Of(world).PointerDown(at);
        // The frame between down and up lets the press be seen before its release.
        world.StepFrame();
        engine::Input::Of(world).PointerUp(at);
        world.StepFrame();
    }
    // Leaves time after the last step before the game result is read.
    world.Advance(2.5f);
    EXPECT_EQ(Game::GetInstance()->gameState, GameState::Finished);
    ASSERT_NE(controller->CurentTurnResult(), nullptr);
    EXPECT_TRUE(controller->CurentTurnResult()->finished);
    EXPECT_NE(controller->CurentGameResult(), nullptr);
}

} // namespace
} // namespace Sapper::test
