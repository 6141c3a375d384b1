#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/app/application.h"
#include "engine/app/testing/stand_in_window.h"
#include "engine/core/testing/temp_folder.h"
#include "engine/input/input.h"
#include "engine/render/render_service.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

using namespace engine;

namespace {
// Destroys its own object in Update when the pointer goes down in that frame.
struct Vanisher : Component {
    void Update() override {
        // The pointer's position is not looked at, so a press anywhere will do.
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
    // Three fixed steps of 1/60 s make 0.05 s, however long the frames really took.
    EXPECT_NEAR(world.GetTime().TimeSinceStart(), 3.0 / 60.0, 1e-6);
    // The canvas itself adds no command; the one counted is the box.
    EXPECT_EQ(app.LastFrame().CommandCount(), 1u);

    // Input queued before the frame reaches Update in that frame; the object it destroys is not drawn.
    Input::Of(world).PointerDown({10, 10});
    app.Frame();
    EXPECT_EQ(app.LastFrame().CommandCount(), 0u);
}

TEST(Application, AWindowThatFallsBackToHeadlessRunsAsHeadless) {
    // This changes the environment of the whole process, so tests that run later in it see no
    // display either.
    unsetenv("DISPLAY"); // no display: a window cannot open
    unsetenv("WAYLAND_DISPLAY");
    // Asking for a window without a display must end in the same state as asking for headless, the
    // time step included.
    for (const bool asked : {true, false}) {
        Application app({.headless = asked, .size = {320, 180}});
        EXPECT_TRUE(app.Headless()) << "asked " << asked;
        EXPECT_TRUE(app.Backend().IsHeadless());
        app.Frame();
        EXPECT_NEAR(app.GetWorld().GetTime().TimeSinceStart(), 1.0 / 60.0, 1e-6) << "the fixed step";
        // Headless, a frame is drawn when someone asks for it, from the world as it is then.
        SceneObject& canvas = ui::CreateCanvas(app.GetWorld(), "Canvas");
        // The box is added after the frame has run, so a list kept from that frame would hold no
        // command; finding one proves the list is built at the call.
        ui::CreateImage(canvas, "Box", Color::White(), {50, 50});
        EXPECT_EQ(app.LastFrame().CommandCount(), 1u) << "asked " << asked;
    }
}

TEST(Application, HeadlessScreenshotIsAPngOfTheFrame) {
    Application app({.headless = true, .size = {320, 180}});
    SceneObject& canvas = ui::CreateCanvas(app.GetWorld(), "Canvas");
    ui::CreateText(canvas, "Title", "Бонус", 40);
    app.Run(2);
    const engine::test::TempFolder folder("ba_app_shot");
    const auto path = folder / "shot.png";
    ASSERT_TRUE(app.Screenshot(path.string()));
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    // A PNG file starts with a non-ASCII byte followed by the letters PNG, hence the offset of
    // one. If the read fails, the zeroed buffer makes the comparison fail.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

namespace {
// Moves its UI element a pixel every frame: an animation.
struct Drifter : Component {
    // The offset grows on each update, so no two frames in a row show the same picture.
    void Update() override { GetComponent<ui::RectTransform>()->anchoredPosition.x += 1.f; }
};

constexpr float kDt = 1.f / 60.f;
} // namespace

TEST(Application, AWindowPresentsAFrameOnlyWhenItsPictureChanged) {
    test::StandInWindow* window = nullptr;
    Application app(test::StandInWindow::Config(window));
    ASSERT_FALSE(app.Headless());
    World& world = app.GetWorld();
    SceneObject& canvas = ui::CreateCanvas(world, "Canvas");
    ui::Image& box = ui::CreateImage(canvas, "Box", Color::White(), {50, 50});
    // Set at its top left corner, so a new text of its own draws from where the old one did.
    ui::Text& label = ui::CreateText(canvas, "Label", "Вход", 30, TextAnchor::UpperLeft);
    // The test keeps its own share of the texture so that it can alter the pixels in place later,
    // without giving the image another texture.
    auto picture = std::make_shared<Texture>(4, 4);
    ui::RawImage& raw = ui::CreateUIObject(canvas, "Picture").AddComponent<ui::RawImage>();
    raw.texture = picture;
    for (int i = 0; i < 5; ++i)
        app.RunFrame(kDt);
    // The first frame has nothing to be compared with and is presented; the four after it match
    // it.
    EXPECT_EQ(window->presents, 1) << "a static screen is presented once";

    // The changes are applied in this order to one scene, each on top of those before it. Hiding
    // the label comes last because the text change needs it visible.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a colour", [&] { box.color = Color::Hex(0xff0000); }},
        {"a text", [&] { label.text = "Выход"; }},
        {"a move",
         [&] {
             box.GetComponent<ui::RectTransform>()->anchoredPosition = {20, 0};
         }},
        {"a picture's pixels",
         [&] {
             // The image still refers to the same texture, so only the version that ShownFrame
             // keeps beside the texture's id can reveal this change.
             picture->SetPixel(1, 1, 9, 9, 9);
             picture->MarkChanged();
         }},
        {"something gone", [&] { label.GetSceneObject().SetActive(false); }},
    };
    for (const auto& [what, change] : changes) {
        const int before = window->presents;
        change();
        // The first of the four frames shows the change and the other three must add nothing, so
        // both a missed change and needless repeats fail the count.
        for (int i = 0; i < 4; ++i)
            app.RunFrame(kDt);
        EXPECT_EQ(window->presents, before + 1) << what << " is presented once";
    }

    // An animation keeps presenting, every frame.
    ui::CreateImage(canvas, "Drifting", Color::White(), {10, 40}).GetSceneObject().AddComponent<Drifter>();
    const int before = window->presents;
    for (int i = 0; i < 6; ++i)
        app.RunFrame(kDt);
    EXPECT_EQ(window->presents, before + 6);
}

TEST(Application, HeldPresentsResumeWhenTheHoldEndsOrItsTimeIsUp) {
    // One pass ends the hold through its condition, the other leaves the condition true and lets
    // the time limit end it.
    for (const bool ends : {true, false}) {
        test::StandInWindow* window = nullptr;
        Application app(test::StandInWindow::Config(window));
        ui::CreateImage(ui::CreateCanvas(app.GetWorld(), "Canvas"), "Box", Color::White(), {50, 50});
        bool holding = true;
        // Starting at -1 tells a callback that never ran from one that ran before any present.
        int afterFirst = 0, presentsAtAfterFirst = -1;
        // At 1/60 s a frame, the half second is used up after about 30 frames.
        app.HoldPresents([&] { return holding; }, 0.5f);
        app.AfterFirstPresent([&] {
            ++afterFirst;
            presentsAtAfterFirst = window->presents;
        });
        for (int i = 0; i < 10; ++i)
            app.RunFrame(kDt);
        EXPECT_EQ(window->presents, 0) << ends;
        EXPECT_TRUE(app.PresentsHeld());
        EXPECT_EQ(afterFirst, 0);
        if (ends) {
            holding = false;
            app.RunFrame(kDt);
            EXPECT_EQ(window->presents, 1) << "the frame the hold ends in is presented";
        } else {
            // With the first ten this makes 29 frames, about 0.483 s, still inside the limit.
            for (int i = 0; i < 19; ++i)
                app.RunFrame(kDt);
            EXPECT_EQ(window->presents, 0) << "held up to half a second of frames";
            // Now 32 frames have run, about 0.533 s. Checking at 29 and 32 keeps clear of frame
            // 30, where float rounding could decide either way.
            for (int i = 0; i < 3; ++i)
                app.RunFrame(kDt);
            EXPECT_EQ(window->presents, 1) << "then the frame is shown whatever the hold says";
        }
        EXPECT_FALSE(app.PresentsHeld());
        // More frames give the callback a chance to run a second time; the static picture adds no
        // present.
        for (int i = 0; i < 3; ++i)
            app.RunFrame(kDt);
        EXPECT_EQ(afterFirst, 1) << "runs once";
        EXPECT_EQ(presentsAtAfterFirst, 1) << "after the first present";
    }
}
