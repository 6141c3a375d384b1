// The presentation services: the message panel's timing and sharing, the scoreboard, the cloud stream.
#include "games/penalty/tests/penalty_fixture.h"

#include "engine/render/render_service.h"
#include "engine/ui/ui_service.h"
#include "games/penalty/clouds.h"
#include "games/penalty/scoreboard.h"
#include "minigame_framework/testing/banner_layout.h"

namespace Penalty::test {
namespace {

TEST_F(PenaltyTest, AMessageOfTwoSecondsIsFullyInViewForTwoSecondsAndGoneAfterAboutThreePointTwo) {
    Load();
    Notification::Show("ГОЛ!", 2);
    EXPECT_TRUE(NotificationShown());
    EXPECT_EQ(Notification::PanelPosition(), Notification::hide);
    EXPECT_GT(Notification::hide.y, Screen().y);
    EXPECT_LT(Notification::show.y, Screen().y);
    Advance(0.65f);
    EXPECT_NEAR(Notification::PanelPosition().y, Notification::show.y, 0.5f);
    Advance(1.9f);
    EXPECT_NEAR(Notification::PanelPosition().y, Notification::show.y, 0.5f);
    Advance(0.55f);
    EXPECT_TRUE(NotificationShown());
    Advance(0.15f);
    EXPECT_FALSE(NotificationShown());
}

TEST_F(PenaltyTest, ASecondMessageSharesThePanelAndTheFirstOnesSlideOutHidesIt) {
    Load();
    Notification::Show("first", 1);
    Advance(1.f);
    Notification::Show("second", 3);
    EXPECT_EQ(NotificationText(), "second");
    Advance(1.4f); // the first one's stay and slide-out are over
    EXPECT_FALSE(NotificationShown());
}

// Shown, the message panel covers neither the goal count nor the exit cross: wide it sits between them at the top
// edge, upright it comes down below them.
TEST(PenaltyHud, TheMessageStaysClearOfTheScoreAndTheExitAtBothShapes) {
    Base::MiniGames::test::ForBothShapes([](glm::ivec2 screen) {
        PenaltyHarness h;
        engine::RenderService::Of(h.world).SetScreenSize(screen);
        h.Load();
        h.world.StepFrame();
        Notification::Show("ГОЛ!", 2);
        h.Advance(0.8f);
        ASSERT_TRUE(h.NotificationShown());
        engine::ui::UiService::Of(h.world).UpdateLayout();
        ASSERT_EQ(Notification::keepClear.size(), 2u);
        Base::MiniGames::test::ExpectBannerClearOf(*Notification::panel.Get(), Notification::keepClear, screen);
    });
}

// A goal still has the keeper's save sound a quarter second after the kick, of the kick's own number, as every kick.
TEST_F(PenaltyTest, AGoalStillPlaysTheSaveSoundOfItsKick) {
    Outcomes({1});
    LoadAndStart();
    KickUp(150.f);
    EXPECT_EQ(sounds->CountPrefix("Penalty_GoalKeeper_Save"), 0);
    Advance(Game::SAVE_SOUND_DELAY + 0.05f);
    EXPECT_EQ(sounds->CountPrefix("Penalty_GoalKeeper_Save"), 1);
    Advance(Game::GOAL_COMMENT_DELAY);
    ASSERT_EQ(sounds->CountPrefix("Penalty_Goal_Comment"), 1);
    for (int i = 0; i <= 3; ++i) {
        EXPECT_EQ(sounds->Count("Penalty_GoalKeeper_Save" + std::to_string(i)),
                  sounds->Count("Penalty_Goal_Comment" + std::to_string(i)))
            << "the save and the comment share the kick's number " << i;
    }
}

TEST_F(PenaltyTest, TheScoreboardShowsTheCount) {
    Load();
    auto* board = TheGame().playerScoreBoardObject->GetComponent<Scoreboard>();
    board->SetCount(3);
    EXPECT_EQ(ScoreText(), "3");
}

TEST_F(PenaltyTest, TheSkyStartsWithThreeToFiveCloudsAndAddsOneEveryFiveToFifteenSeconds) {
    Load();
    Clouds* clouds = Clouds::GetInstance();
    ASSERT_NE(clouds, nullptr);
    // Clouds that are put away wait inactive for reuse: the sky is what is active.
    const auto shown = [&] {
        int n = 0;
        for (int i = 0; i < clouds->GetSceneObject().ChildCount(); ++i)
            n += clouds->GetSceneObject().GetChild(i).ActiveSelf() ? 1 : 0;
        return n;
    };
    const int first = shown();
    EXPECT_GE(first, 4); // 3 to 5 in view, and one entering from the right
    EXPECT_LE(first, 6);
    int made = first;
    float quiet = 0.f;
    for (int i = 0; i < 60 * 40; ++i) {
        world.StepFrame();
        const int now = shown();
        if (now > made) {
            EXPECT_GE(quiet, 4.99f);
            EXPECT_LE(quiet, 15.f);
            quiet = 0.f;
        }
        made = now;
        quiet += 1.f / 60.f;
    }
    EXPECT_LT(clouds->Node().Position().x, -9.f); // drifted 0.25 units a second for 40 s
    EXPECT_EQ(Clouds::NextCloudDelay(500), 5.f);
    EXPECT_FLOAT_EQ(Clouds::NextCloudDelay(1499), 14.99f);
}

} // namespace
} // namespace Penalty::test
