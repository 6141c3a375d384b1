#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/render/render_service.h"
#include "engine/ui/ui_factory.h"

using namespace engine;

namespace {
// Destroys its own object in Update when the pointer goes down in that frame.
struct Vanisher : Component {
    void Update() override {
        if (Input::Of(GetWorld()).PressedThisFrame())
            Destroy(GetSceneObject());
    }
};
} // namespace

TEST(Application, HeadlessFramesUseTheFixedStepAndDrawAfterTheSweep) {
    Application app({.headless = true, .size = {640, 360}});
    ASSERT_TRUE(app.Headless());
    World& world = app.GetWorld();
    EXPECT_EQ(RenderService::Of(world).ScreenSize(), glm::ivec2(640, 360));
    SceneObject& canvas = ui::CreateCanvas(world, "Canvas");
    ui::Image& img = ui::CreateImage(canvas, "Box", Color::White(), {50, 50});
    img.GetSceneObject().AddComponent<Vanisher>();
    app.Run(3);
    EXPECT_EQ(app.FramesRun(), 3);
    EXPECT_NEAR(world.GetTime().TimeSinceStart(), 3.0 / 60.0, 1e-6);
    EXPECT_EQ(app.LastFrame().CommandCount(), 1u);

    // Input queued before the frame reaches Update in that frame; the object it destroys is not drawn.
    Input::Of(world).PointerDown({10, 10});
    app.Frame();
    EXPECT_EQ(app.LastFrame().CommandCount(), 0u);
}

TEST(Application, AWindowThatFallsBackToHeadlessRunsAsHeadless) {
    unsetenv("DISPLAY"); // no display: a window cannot open
    unsetenv("WAYLAND_DISPLAY");
    for (const bool asked : {true, false}) {
        Application app({.headless = asked, .size = {320, 180}});
        EXPECT_TRUE(app.Headless()) << "asked " << asked;
        EXPECT_TRUE(app.Backend().IsHeadless());
        app.Frame();
        EXPECT_NEAR(app.GetWorld().GetTime().TimeSinceStart(), 1.0 / 60.0, 1e-6) << "the fixed step";
        // Headless, a frame is drawn when someone asks for it, from the world as it is then.
        SceneObject& canvas = ui::CreateCanvas(app.GetWorld(), "Canvas");
        ui::CreateImage(canvas, "Box", Color::White(), {50, 50});
        EXPECT_EQ(app.LastFrame().CommandCount(), 1u) << "asked " << asked;
    }
}

TEST(Application, HeadlessScreenshotIsAPngOfTheFrame) {
    Application app({.headless = true, .size = {320, 180}});
    SceneObject& canvas = ui::CreateCanvas(app.GetWorld(), "Canvas");
    ui::CreateText(canvas, "Title", "Бонус", 40);
    app.Run(2);
    const auto path = std::filesystem::temp_directory_path() / "ba_app_shot.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(app.Screenshot(path.string()));
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::filesystem::remove(path);
}
