// The eased progress runner, the message panel's timing and the cloud stream's pace.
#include <gtest/gtest.h>

#include "engine/render/render_service.h"
#include "engine/scene/testing/test_world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_service.h"
#include "games/air_strike/clouds.h"
#include "games/air_strike/game.h"
#include "games/air_strike/notification.h"
#include "games/air_strike/progressive_task.h"
#include "games/air_strike/tests/air_strike_fixture.h"
#include "minigame_framework/testing/banner_layout.h"

namespace Exterminator::test {
namespace {

TEST(AirStrikeCurve, IsTheSmoothStepClampedOutsideZeroToOne) {
    struct Case {
        float t, expected;
    };
    // The expected values follow 3t² - 2t³: for t = 0.25 that is 0.1875 - 0.03125 = 0.15625. The
    // inputs -1 and 3 check that values outside the range end at 0 or 1.
    for (const Case c : {Case{-1.f, 0.f}, Case{0.f, 0.f}, Case{0.25f, 0.15625f}, Case{0.5f, 0.5f},
                         Case{0.75f, 0.84375f}, Case{1.f, 1.f}, Case{3.f, 1.f}}) {
        EXPECT_FLOAT_EQ(ProgressiveTask::curve(c.t), c.expected) << "t = " << c.t;
    }
}

class AirStrikeRunner : public ::testing::Test {
protected:
    engine::test::TestWorld world;
    ProgressiveTask* runner = nullptr;
    void SetUp() override { runner = &world.CreateObject("Runner").AddComponent<ProgressiveTask>(); }
};

TEST_F(AirStrikeRunner, ReportsHalfWayAtAQuarterSecondAndEndsTheFrameAfterReportingOne) {
    std::vector<float> reported;
    int endFrame = -1;
    ProgressiveTask::Execute([&](float p) { reported.push_back(p); }, 0.5f,
                             [&] { endFrame = static_cast<int>(world.GetTime().FrameCount()); });
    // A frame is 1/60 s here, so 15 frames make 0.25 s, half of the task's 0.5 s, and the curve
    // gives 0.5 at 0.5.
    world.Frames(15);
    ASSERT_EQ(reported.size(), 15u);
    EXPECT_NEAR(reported.back(), 0.5f, 1e-5f);
    world.Frames(15);
    EXPECT_EQ(reported.back(), 1.f);
    EXPECT_EQ(endFrame, -1);
    // Frame 30 reported exactly 1 without ending the task. Frame 31 runs the end action and
    // removes the task without another report, so the count stays at 30.
    world.StepFrame();
    EXPECT_EQ(endFrame, 31);
    EXPECT_EQ(reported.size(), 30u);
    EXPECT_TRUE(runner->Tasks().empty());
}

TEST_F(AirStrikeRunner, TasksAddedByACallbackStartNextFrameAndAFailingCallbackStopsNothing) {
    int inner = 0, outer = 0;
    ProgressiveTask::Execute(
        [&](float) {
            // Only the first call adds the inner task. It does so while the runner is going
            // through its tasks, so the list must stand growing in the middle of a frame.
            if (outer++ == 0)
                ProgressiveTask::Execute([&](float) { ++inner; }, 1.f);
        },
        1.f);
    // It throws each time it is called, so its age must advance although the call fails, or the
    // 0.1 s task would never leave the list.
    ProgressiveTask::Execute([](float) { throw std::runtime_error("boom"); }, 0.1f);
    world.StepFrame();
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 0);
    world.StepFrame();
    EXPECT_EQ(inner, 1);
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Error, "boom"));
    // These bring the total to 12 frames, or 0.2 s: twice the failing task's time, but well short
    // of the 1 s of the outer and inner tasks.
    world.Frames(10);
    EXPECT_EQ(runner->Tasks().size(), 2u); // the failing one ran out and was removed
}

class AirStrikeNotification : public AirStrikeTest {};

TEST_F(AirStrikeNotification, StaysFullyInViewForItsTimeAndEndsAboutTwoPointTwoSecondsLater) {
    Load();
    bool ended = false;
    Notification::Show("Привет", 1, [&] { ended = true; });
    auto* rect = Notification::panel->GetComponent<engine::ui::RectTransform>();
    EXPECT_TRUE(Notification::panel->ActiveSelf());
    EXPECT_EQ(rect->anchoredPosition, Notification::hide);
    EXPECT_EQ(Notification::GetInstance()->notificationText->text, "Привет");
    // With 0.6 s to slide in, 1 s to stay and 0.6 s to slide out, the checks fall at 0.65 s, 1.6
    // s, 2.15 s and 2.25 s, the last two on either side of the 2.2 s end.
    Advance(0.65f);
    EXPECT_EQ(rect->anchoredPosition, Notification::show);
    Advance(0.95f);
    EXPECT_EQ(rect->anchoredPosition, Notification::show);
    Advance(0.55f);
    EXPECT_FALSE(ended);
    Advance(0.1f);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(Notification::panel->ActiveSelf());
    EXPECT_EQ(rect->anchoredPosition, Notification::hide);
}

// Shown, the end-of-sortie banner covers neither the rockets nor the score: wide it fits between them under the top
// edge, upright it comes down below them.
TEST(AirStrikeBanner, StaysClearOfTheRocketAndScorePanelsAtBothShapes) {
    Base::MiniGames::test::ForBothShapes([](glm::ivec2 screen) {
        AirStrikeHarness h;
        engine::RenderService::Of(h.world).SetScreenSize(screen);
        h.Load();
        auto& ui = engine::ui::UiService::Of(h.world);
        ui.UpdateLayout();
        Notification::Show("Задание выполнено!", 2, nullptr);
        // 0.7 s is past the 0.6 s slide and inside the 2 s stay, so the banner rests at its shown
        // place when it is measured.
        h.Advance(0.7f);
        ui.UpdateLayout();
        ASSERT_EQ(Notification::keepClear.size(), 2u);
        Base::MiniGames::test::ExpectBannerClearOf(*Notification::panel.Get(), Notification::keepClear, screen);
    });
}

TEST(AirStrikeClouds, WaitsOneToThreeSecondsOfTravelAtTheCurrentSpeed) {
    struct Case {
        int r;
        float speed, delay;
    };
    // The delay is r / 100 / speed: 299 at speed 0.25 gives 2.99 / 0.25 = 11.96 s.
    for (const Case c :
         {Case{100, 2.f, 0.5f}, Case{299, 2.f, 1.495f}, Case{100, 0.25f, 4.f}, Case{299, 0.25f, 11.96f}}) {
        EXPECT_NEAR(Clouds::NextCloudDelay(c.r, c.speed), c.delay, 1e-4f);
    }
}

TEST(AirStrikeRandom, SplitTheHundredDrawsAsStated) {
    // Re-seeded from a GUID each time, so the split shows over many draws: 51/49 and 49/51.
    engine::test::TestWorld world(7);
    int ones = 0, trues = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        ones += Game::OneOrTwo() == 1 ? 1 : 0;
        trues += Game::TrueOrFalse() ? 1 : 0;
    }
    // For 20000 independent draws the share's standard deviation is about 0.0035, so 0.015 leaves
    // more than four of them and a chance failure is rare.
    EXPECT_NEAR(static_cast<double>(ones) / n, 0.51, 0.015);
    EXPECT_NEAR(static_cast<double>(trues) / n, 0.49, 0.015);
}

} // namespace
} // namespace Exterminator::test
