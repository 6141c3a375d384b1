// The real scene with the real controller: a paid game against the offline server and a training game, kicked
// by swipes until the result, and a broken answer that takes the controller's failed-turn path.
// First: its forward declarations name ::UI windows as UI:: and break once a Base::UI namespace has been seen.
#include "minigame_framework/mini_game_controller.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/render_service.h"
#include "engine/ui/button.h"
#include "game_system/testing/client_fixture.h"
#include "games/penalty/game.h"
#include "games/penalty/penalty_scene.h"
#include "games/penalty/touch_glass.h"
#include "menu/login/login_window.h"
#include "ui_kit/warning_window.h"

namespace Penalty::test {
namespace {

using Base::MiniGames::MiniGameController;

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

/// Presses the info window's start button, as the player does; the window closes and the game starts.
void PressStart(engine::World& world) {
    for (engine::ui::Button* b : world.FindObjectsOfType<engine::ui::Button>())
        if (b->GetSceneObject().Name() == "StartButtonPressed")
            b->Click();
    world.Step(1.f / 60.f);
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

class PenaltyPaidScene : public Base::test::ClientFixture {};

TEST_F(PenaltyPaidScene, AnOfflineTicketIsKickedToItsResult) {
    world->Scenes().Register(kSceneName, BuildScene);
    Menu().LoginWindow->OfflinePressed();
    world->Advance(2.5f);
    auto rate = Base::MiniGames::MiniGamesSystem::Instance().GetRate("Penalty", 1);
    ASSERT_NE(rate, nullptr);
    Root().BuyTicket("Penalty", rate);
    world->Advance(2.5f);
    ASSERT_NE(Root().CurrentTicket, nullptr);
    Root().PlayGame(Root().CurrentTicket);
    world->Advance(2.5f);
    MiniGameController* controller = MiniGameController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->IsItTraining());
    PressStart(*world);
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
    world.Scenes().Register(kSceneName, BuildScene);
    world.Scenes().LoadSceneAsync(kSceneName);
    world.Frames(4);
    MiniGameController* controller = MiniGameController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->IsItTraining());
    PressStart(world);
    const int kicks = PlayUntilTheResult(world, *controller);
    EXPECT_GE(kicks, 1);
    EXPECT_LE(kicks, 3);
    EXPECT_NE(controller->CurentGameResult(), nullptr);
    EXPECT_EQ(Game::GetInstance()->playerGoals, controller->CurentTurnResult()->GetLastResult() > 0 ? 1 : 0);
}

TEST(PenaltyTrainingScene, ARecordTheGameCannotFollowShowsTheControllersWarning) {
    engine::test::TestWorld world;
    world.Scenes().Register(kSceneName, BuildScene);
    world.Scenes().LoadSceneAsync(kSceneName);
    world.Frames(4);
    MiniGameController* controller = MiniGameController::Instance();
    ASSERT_NE(controller, nullptr);
    PressStart(world);
    // The door the game reports a broken record through leads to the controller's failed-turn warning.
    Game::GetInstance()->turnService->FailTurn("a played slot after an unplayed one");
    world.Frames(2);
    auto* warning = world.FindObjectOfType<::UI::WarningWindow>();
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->GetSceneObject().ActiveInHierarchy());
}

} // namespace
} // namespace Penalty::test
