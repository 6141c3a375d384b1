// Training games decided on the device: a scene run on its own (no root object) plays again when it is left, and a
// turn the emulation refuses goes through the error path instead of escaping the controller.
#include "minigame_framework/mini_game_controller.h"

#include <gtest/gtest.h>

#include "base/localization.h"
#include "engine/scene/testing/test_world.h"
#include "minigame_framework/mini_game_scene.h"
#include "minigame_framework/testing/stand_in_game.h"
#include "ui_kit/warning_window.h"

using Base::MiniGames::MiniGameController;

namespace {

// Runs the scene in a bare test world with no client session, so there is no ticket and the
// controller falls back to training.
class TrainingSceneTest : public ::testing::Test {
protected:
    /// Loads the stand-in scene of `gameId` on its own and waits for the info window.
    MiniGameController& Load(const std::string& gameId) {
        // A test may load the same game twice in one world, so the scene is registered only the
        // first time.
        if (!world.Scenes().IsRegistered(gameId))
            world.Scenes().Register(gameId, Base::MiniGames::BuildStandInGameScene);
        world.Scenes().LoadSceneAsync(gameId);
        // The load is asynchronous; these frames let it finish and the controller start before the
        // instance is used.
        world.Frames(4);
        EXPECT_NE(MiniGameController::Instance(), nullptr);
        return *MiniGameController::Instance();
    }
    bool Visible(const std::string& path) { return world.FindObject(path) != nullptr; }
    ::UI::WarningWindow* Warning() {
        engine::SceneObject* o = world.FindObject("GameCanvas/WarningWindow");
        return o ? o->GetComponent<::UI::WarningWindow>() : nullptr;
    }

    engine::test::TestWorld world;
};

} // namespace

TEST_F(TrainingSceneTest, ASceneOnItsOwnPlaysAgainWhenItIsLeft) {
    struct Case {
        const char* what;
        std::function<void(MiniGameController&)> leave;
    } cases[] = {
        {"leaving", [](MiniGameController& c) { c.BackToMainMenu(); }},
        {"the error window's OK",
         [this](MiniGameController& c) {
             // Makes the next turn fail as if the connection were lost. The error callback runs
             // inside DoTurn, so both the count and the warning can be checked without stepping a
             // frame.
             c.LostConnectionEmulation = true;
             c.StartGameAction();
             int errors = 0;
             c.DoTurn(0, nullptr, [&errors] { ++errors; });
             EXPECT_EQ(errors, 1);
             ASSERT_NE(Warning(), nullptr);
             Warning()->OnOkClicked();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MiniGameController& controller = Load("Penalty");
        ASSERT_TRUE(controller.IsItTraining());
        // The handle turns false once this controller is destroyed. Instance() alone could not
        // tell a reloaded scene from one that was never left, as it is non-null in both cases.
        const auto before = controller.HandleAs<MiniGameController>();
        c.leave(controller);
        world.Frames(4);
        EXPECT_FALSE(before) << "the scene was loaded again";
        ASSERT_NE(MiniGameController::Instance(), nullptr);
        EXPECT_TRUE(Visible("GameCanvas/GameInfoWindow"));
        EXPECT_FALSE(Visible("GameCanvas/WarningWindow"));
    }
}

TEST_F(TrainingSceneTest, ATurnTheEmulationRefusesIsAFailedTurn) {
    struct Case {
        const char* gameId;
        int position;
    } cases[] = {{"Penalty", 3}, {"Fighter", -1}, {"RelicHunter", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameId);
        MiniGameController& controller = Load(c.gameId);
        controller.StartGameAction();
        // A copy, not a pointer: the emulation plays turns into one shared record, so a kept
        // pointer would show any change on both sides of the comparison.
        const std::vector<int> state = controller.CurentTurnResult()->state;
        int answers = 0, errors = 0;
        controller.DoTurn(
            c.position, [&answers](std::shared_ptr<Base::Network::GameTurnEntity>) { ++answers; },
            [&errors] { ++errors; });
        EXPECT_EQ(answers, 0);
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(Visible("GameCanvas/WarningWindow"));
        // The refusal must also free the controller again, or it would go on refusing turns as
        // busy.
        EXPECT_FALSE(controller.WebWorkInProcess());
        EXPECT_EQ(controller.CurentTurnResult()->state, state) << "the refused turn changed nothing";
        EXPECT_TRUE(world.log.Contains("Training turn refused"));
    }
}
