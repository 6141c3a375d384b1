// A client that signs in offline, buys a ticket of one game and plays it: the start of every game's paid scene test.
#pragma once
#include "minigame_framework/mini_game_controller.h"

#include <string>

#include "catalogue/mini_games_system.h"
#include "engine/scene/scene_manager.h"
#include "game_system/testing/client_fixture.h"
#include "menu/login/login_window.h"

namespace Base::test {

class OfflineTicketFixture : public ClientFixture {
protected:
    /// Registers the game's `scene` with `build`, signs in offline, buys a ticket of stake 1 of `gameId` and plays
    /// it, up to the loaded scene with its controller playing the paid ticket (MiniGameController::Instance()).
    /// Call it through ASSERT_NO_FATAL_FAILURE: a step that goes wrong fails the test there.
    void PlayAnOfflineTicket(const std::string& gameId, const std::string& scene, engine::SceneBuilder build) {
        world->Scenes().Register(scene, std::move(build));
        Menu().LoginWindow->OfflinePressed();
        world->Advance(2.5f);
        ASSERT_NE(Root().User, nullptr);
        auto rate = MiniGames::MiniGamesSystem::Instance().GetRate(gameId, 1);
        ASSERT_NE(rate, nullptr) << gameId;
        Root().BuyTicket(gameId, rate);
        world->Advance(2.5f);
        ASSERT_NE(Root().CurrentTicket, nullptr) << gameId;
        Root().PlayGame(Root().CurrentTicket);
        world->Advance(2.5f);
        MiniGames::MiniGameController* controller = MiniGames::MiniGameController::Instance();
        ASSERT_NE(controller, nullptr) << gameId;
        EXPECT_FALSE(controller->IsItTraining());
    }
};

} // namespace Base::test
