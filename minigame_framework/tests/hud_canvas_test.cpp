// Every game's HUD is laid out once for 1280x720 and shows at scale 1 in both window shapes.
#include <gtest/gtest.h>

#include "engine/scene/testing/test_world.h"
#include "engine/ui/canvas.h"
#include "minigame_framework/hud_canvas.h"

namespace Base::MiniGames {
namespace {

TEST(HudCanvas, ShowsAtScaleOneInBothWindowShapes) {
    engine::test::TestWorld world;
    engine::SceneObject& hud = BuildHudCanvas(world.Scenes().GetActiveScene());
    EXPECT_EQ(hud.Name(), "UI");
    const auto* canvas = hud.GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(720, 1280)})
        EXPECT_FLOAT_EQ(canvas->ScaleFor(screen), 1.f) << screen.x << "x" << screen.y;
    EXPECT_FLOAT_EQ(canvas->ScaleFor({2560, 1440}), 2.f);
}

} // namespace
} // namespace Base::MiniGames
