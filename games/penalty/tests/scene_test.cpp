// The real scene with the real controller: a paid game against the offline server and a training game, kicked
// by swipes until the result, and a broken answer that takes the controller's failed-turn path.
// First: its forward declarations name ::UI windows as UI:: and break once a Base::UI namespace has been seen.
#include "minigame_framework/mini_game_controller.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/render_service.h"
#include "game_system/testing/offline_ticket_fixture.h"
#include "games/penalty/game.h"
#include "games/penalty/penalty_scene.h"
#include "games/penalty/touch_glass.h"
#include "minigame_framework/testing/training_scene.h"
#include "ui_kit/warning_window.h"

namespace Penalty::test {
namespace {

using Base::MiniGames::MiniGameController;
using Base::MiniGames::test::LoadTrainingScene;
using Base::MiniGames::test::PressStart;

void Kick(engine::World& world) {
    const glm::vec2 screen(engine::RenderService::Of(world).ScreenSize());
    const glm::vec2 from = screen * glm::vec2(0.5f, 0.3f);
    engine::Input& input = engine::Input::Of(world);
    input.PointerDown(from);
    world.Step(1.f / 60.f);
    for (int i = 1; i <= 6; ++i) {
        input.PointerMove(from + glm::vec2(0.f, 40.f * static_cast<float>(i)));
        world.Step(1.f / 60.f);
    }
    input.PointerUp(from + glm::vec2(0.f, 240.f));
    world.Step(1.f / 60.f);
}

/// Kicks whenever the game is ready, until the result arrives or the kicks run out.
int PlayUntilTheResult(engine::World& world, MiniGameController& controller) {
    int kicks = 0;
    for (int step = 0; step < 40 && !controller.CurentGameResult(); ++step) {
        if (TouchGlass::isEnabled) {
            Kick(world);
            ++kicks;
        }
        world.Advance(1.f);
    }
    return kicks;
}

class PenaltyPaidScene : public Base::test::OfflineTicketFixture {};

TEST_F(PenaltyPaidScene, AnOfflineTicketIsKickedToItsResult) {
    ASSERT_NO_FATAL_FAILURE(PlayAnOfflineTicket("Penalty", kSceneName, BuildScene));
    MiniGameController* controller = MiniGameController::Instance();
    ASSERT_TRUE(PressStart(*world));
    ASSERT_TRUE(TouchGlass::isEnabled);
    const int kicks = PlayUntilTheResult(*world, *controller);
    EXPECT_GE(kicks, 1);
    EXPECT_LE(kicks, 3);
    ASSERT_NE(controller->CurentTurnResult(), nullptr);
    EXPECT_TRUE(controller->CurentTurnResult()->finished);
    EXPECT_NE(controller->CurentGameResult(), nullptr);
}

TEST(PenaltyTrainingScene, AGuestGameIsDecidedOnTheDeviceAndEnds) {
    engine::test::TestWorld world;
    MiniGameController* controller = LoadTrainingScene(world, kSceneName, BuildScene);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(PressStart(world));
    const int kicks = PlayUntilTheResult(world, *controller);
    EXPECT_GE(kicks, 1);
    EXPECT_LE(kicks, 3);
    EXPECT_NE(controller->CurentGameResult(), nullptr);
    EXPECT_EQ(Game::GetInstance()->playerGoals, controller->CurentTurnResult()->GetLastResult() > 0 ? 1 : 0);
}

TEST(PenaltyTrainingScene, ARecordTheGameCannotFollowShowsTheControllersWarning) {
    engine::test::TestWorld world;
    ASSERT_NE(LoadTrainingScene(world, kSceneName, BuildScene), nullptr);
    ASSERT_TRUE(PressStart(world));
    // The door the game reports a broken record through leads to the controller's failed-turn warning.
    Game::GetInstance()->turnService->FailTurn("a played slot after an unplayed one");
    world.Frames(2);
    auto* warning = world.FindObjectOfType<::UI::WarningWindow>();
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->GetSceneObject().ActiveInHierarchy());
}

} // namespace
} // namespace Penalty::test
