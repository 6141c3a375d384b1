// The real scene with the real controller: a paid game against the offline server and a training game, from the
// start action to the result, through the scene's own objects.
// First: its forward declarations name ::UI windows as UI:: and break once a Base::UI namespace has been seen.
#include "minigame_framework/mini_game_controller.h"

#include <gtest/gtest.h>

#include "game_system/testing/offline_ticket_fixture.h"
#include "games/air_strike/air_strike_scene.h"
#include "games/air_strike/enemy_base.h"
#include "games/air_strike/fighter.h"
#include "games/air_strike/game.h"
#include "games/air_strike/ground.h"
#include "minigame_framework/testing/training_scene.h"

namespace Exterminator::test {
namespace {

using Base::MiniGames::MiniGameController;

/// Fires at base `id` until it falls (the ground has arrived, so it stands still).
void DestroyBase(engine::World& world, int id) {
    for (int shot = 0; shot < 12; ++shot) {
        EnemyBase* base = nullptr;
        for (EnemyBase* b : world.FindObjectsOfType<EnemyBase>())
            if (b->baseId == id)
                base = b;
        if (!base || base->health() == 0)
            return;
        const glm::vec3 p = base->Node().Position();
        Fighter::GetInstance()->Fire({p.x, p.y, static_cast<float>(Fighter::AIM_Z)});
        world.Advance(0.7f);
        if (Fighter::GetInstance()->RocketCount() == 0)
            world.Advance(5.2f);
    }
}

class AirStrikePaidScene : public Base::test::OfflineTicketFixture {};

TEST_F(AirStrikePaidScene, AnOfflineTicketPlaysOneTurnAndReachesTheResult) {
    ASSERT_NO_FATAL_FAILURE(PlayAnOfflineTicket("Fighter", kSceneName, BuildScene));
    MiniGameController* controller = MiniGameController::Instance();
    ASSERT_NE(world->FindObject("MiniGameController"), nullptr);
    ASSERT_NE(world->FindObject("UI/TouchGlass"), nullptr);

    controller->StartGameAction();
    EXPECT_TRUE(Ground::GetInstance()->isActive);
    EXPECT_EQ(Fighter::GetInstance()->RocketCount(), Fighter::ROCKETS_MAX);
    world->Advance(21.f);
    DestroyBase(*world, 1);
    ASSERT_EQ(Game::GetState().GetBaseHealth(1), 0);
    world->Advance(5.f); // checking message, then the offline server's answer
    ASSERT_NE(controller->CurentTurnResult(), nullptr);
    ASSERT_EQ(controller->CurentTurnResult()->state.size(), 3u);
    EXPECT_NE(controller->CurentTurnResult()->state[1], -1);
    world->Advance(7.f); // the verdict, then the end request
    EXPECT_NE(MiniGameController::Instance()->CurentGameResult(), nullptr);
}

TEST(AirStrikeTrainingScene, AGameWithoutTheRootObjectIsDecidedOnTheDevice) {
    engine::test::TestWorld world;
    MiniGameController* controller = Base::MiniGames::test::LoadTrainingScene(world, kSceneName, BuildScene);
    ASSERT_NE(controller, nullptr);
    controller->StartGameAction();
    world.Advance(21.f);
    DestroyBase(world, 0);
    world.Advance(2.5f);
    ASSERT_NE(controller->CurentTurnResult(), nullptr);
    EXPECT_NE(controller->CurentTurnResult()->state[0], -1);
    EXPECT_EQ(Game::GetState().isWin, controller->CurentTurnResult()->state[0] > 0);
    world.Advance(5.f);
    EXPECT_NE(controller->CurentGameResult(), nullptr);
}

} // namespace
} // namespace Exterminator::test
