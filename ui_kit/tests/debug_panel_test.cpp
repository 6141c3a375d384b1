// The diagnostic overlay's clock: the version once, then the client clock about once a second, and the overlay
// moved in front of every later sibling.
#include "ui_kit/debug_panel.h"

#include <gtest/gtest.h>

#include "engine/device/local_clock.h"
#include "engine/scene/testing/test_world.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

TEST(DebugPanel, ShowsTheVersionOnceAndTheClientClockEverySecondOnTop) {
    engine::test::TestWorld world;
    // Pins the wall clock, so the expected text built from NowText() below cannot drift from what
    // the panel wrote.
    engine::ScopedClockOverride clock(std::chrono::system_clock::from_time_t(1'700'000'000));
    engine::SceneObject& canvas = engine::ui::CreateCanvas(world, "Canvas");
    engine::SceneObject& overlay = engine::Instantiate(UI::DebugPanel::MakeTemplate(), &canvas);
    auto* panel = overlay.GetComponent<UI::DebugPanel>();
    ASSERT_TRUE(panel && panel->VersionText && panel->ClientTimeText);
    // Created after the overlay, so the overlay is no longer the last child until it moves itself.
    engine::ui::CreatePanel(canvas, "LaterWindow", engine::Color::White());
    EXPECT_NE(panel->VersionText->text.find(" - version"), std::string::npos) << panel->VersionText->text;

    world.Advance(0.9f);
    EXPECT_EQ(panel->ClientTimeText->text, "") << "nothing before the first second has passed";
    // 0.9 + 0.2 = 1.1 s of world time, just past the first second.
    world.Advance(0.2f);
    const std::string first = engine::LocalClock::NowText() + " - ClientTime";
    EXPECT_EQ(panel->ClientTimeText->text, first);
    EXPECT_EQ(&canvas.GetChild(canvas.ChildCount() - 1), &overlay) << "moved above the later window";

    // Moves the wall clock alone; world time stands still, so the panel has a new time to show but
    // no reason yet to refresh.
    clock.Advance(std::chrono::minutes(5));
    world.Advance(0.5f);
    EXPECT_EQ(panel->ClientTimeText->text, first) << "the text changes once a second, not every frame";
    // 0.5 + 0.6 = 1.1 s since the last refresh, so the second one is due whether or not the panel
    // carries over the earlier 0.1 s.
    world.Advance(0.6f);
    EXPECT_EQ(panel->ClientTimeText->text, engine::LocalClock::NowText() + " - ClientTime");
    EXPECT_NE(panel->ClientTimeText->text, first);
}
