#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/render_service.h"
#include "engine/scene/testing/test_world.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_service.h"
#include "panels/loading_panel.h"
#include "panels/place_holder_helper.h"
#include "panels/waiting_panel.h"

using namespace engine;
using namespace Base;

namespace {
// Reads the bar once more as the loading scene goes away (its last value is set in the frame it unloads).
struct LastFill : Component {
    // Both pointers are filled in by RunUntilLoaded right after the component is added.
    ui::Image* image = nullptr;
    std::vector<float>* out = nullptr;
    void OnDestroy() override { out->push_back(image->fillAmount); }
};

struct Loading : ::testing::Test {
    test::TestWorld world;
    std::vector<float> fills;
    std::string loaded;
    void SetUp() override {
        world.Scenes().Register("Loading", LoadingPanel::BuildScene);
        for (const char* name : {"Start", "Other"}) {
            world.Scenes().Register(name, [this, name](Scene& s) {
                // Runs when the scene is built, so a non-empty name tells RunUntilLoaded that the
                // load went through.
                loaded = name;
                s.CreateObject("Marker");
            });
        }
        world.Scenes().LoadSceneAsync("Loading");
    }
    // The name is static and outlives the fixture, so a value left here would change which scene
    // the next test loads.
    void TearDown() override { LoadingPanel::SceneName.clear(); }
    // Frames until the loading scene is replaced; records what the progress bar showed each frame.
    int RunUntilLoaded() {
        // Returns the index of the frame in which the new scene was built, or -1 if none was
        // within 30 frames. Samples are taken before each step, so they show what the previous
        // frame left.
        for (int frame = 0; frame < 30; ++frame) {
            if (auto* p = world.FindObjectOfType<LoadingPanel>()) {
                if (auto* img = p->ProgressImage.Get()) {
                    fills.push_back(img->fillAmount);
                    // Added once per image; a second one would record the last value twice.
                    if (!img->GetComponent<LastFill>()) {
                        auto& last = img->GetSceneObject().AddComponent<LastFill>();
                        last.image = img;
                        last.out = &fills;
                    }
                }
            }
            world.StepFrame();
            if (!loaded.empty())
                return frame;
        }
        return -1;
    }
};
} // namespace

TEST_F(Loading, EmptySceneNameLoadsStartAfterTheBarReachesNinetyPercent) {
    ASSERT_GE(RunUntilLoaded(), 0);
    EXPECT_EQ(loaded, "Start");
    EXPECT_EQ(world.Scenes().GetActiveScene().Name(), "Start");
    EXPECT_EQ(world.FindObjectOfType<LoadingPanel>(), nullptr);
    EXPECT_TRUE(world.log.Contains("Pro :0"));
    ASSERT_FALSE(fills.empty());
    // The bar only grows, and the scene activates once the bar has shown the held 0.9, not before.
    for (size_t i = 1; i < fills.size(); ++i)
        EXPECT_GE(fills[i], fills[i - 1]);
    EXPECT_FLOAT_EQ(fills.back(), 0.9f);
    // The last entry comes from LastFill and the one before it from the sample ahead of the final
    // step. So 0.9 was first shown in the very frame that replaced the scene.
    EXPECT_LT(fills[fills.size() - 2], 0.9f);
}

TEST_F(Loading, SceneNameChoosesTheScene) {
    // Must be set before the panel's Start, which reads the name once.
    LoadingPanel::SceneName = "Other";
    ASSERT_GE(RunUntilLoaded(), 0);
    EXPECT_EQ(loaded, "Other");
}

TEST_F(Loading, AHeldLoadStaysAtNinetyPercentUntilAllowed) {
    // What the panel relies on: the engine holds a load at 0.9 while activation is not allowed.
    world.Frames(3);
    auto op = world.Scenes().LoadSceneAsync("Other");
    op->allowSceneActivation = false;
    world.Frames(20);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->IsDone());
    op->allowSceneActivation = true;
    world.Frames(2);
    EXPECT_TRUE(op->IsDone());
}

namespace {
struct Waiting : ::testing::Test {
    test::TestWorld world;
    SceneObject* canvas = nullptr;
    WaitingPanel* panel = nullptr;
    void SetUp() override {
        RenderService::Of(world).SetScreenSize({1280, 720});
        canvas = &ui::CreateCanvas(world, "Menu");
        panel = Instantiate(WaitingPanel::Template(), canvas, Placement::KeepLocal).GetComponent<WaitingPanel>();
    }
    float ImageAngle() { return panel->ProgressImage->Node().LocalEulerAngles().z; }
};
} // namespace

TEST_F(Waiting, SpinsHalfATurnEverySecondAcrossManyShowsAndHides) {
    EXPECT_FALSE(panel->IsShow());
    panel->Show();
    // Sixty frames are one second of world time, hence half a turn.
    world.Frames(60);
    EXPECT_NEAR(panel->SpinAngle(), 180.f, 0.01f);
    EXPECT_NEAR(ImageAngle(), 180.f, 0.05f);
    // Many shows (some repeated while already shown) and hides: one spin, at the same rate.
    int shownFrames = 60;
    // Adds 40 * 15 = 600 shown frames to the first 60. The 7 hidden frames of each round must not
    // turn the image.
    for (int i = 0; i < 40; ++i) {
        panel->Show();
        panel->Show();
        world.Frames(15);
        shownFrames += 15;
        panel->Hide();
        EXPECT_FALSE(panel->IsShow());
        world.Frames(7);
    }
    // 660 frames are 11 whole seconds, or 1980 degrees. The image then stands at 180, well away
    // from the jump between 360 and 0, where a near comparison could fail.
    EXPECT_EQ(shownFrames % 60, 0);
    EXPECT_NEAR(panel->SpinAngle(), 180.f * static_cast<float>(shownFrames) / 60.f, 0.05f);
    EXPECT_NEAR(ImageAngle(), std::fmod(panel->SpinAngle(), 360.f), 0.05f);
}

TEST_F(Waiting, IsDrawnAndHitAboveEveryOtherCanvas) {
    // A high sorting order and a full panel make this canvas a real competitor for the hit at the
    // screen's centre.
    SceneObject& popup = ui::CreateCanvas(world, "Popup", 500);
    ui::CreatePanel(popup, "Blocker", Color::White());
    panel->Show();
    world.StepFrame();
    auto& uiService = ui::UiService::Of(world);
    uiService.UpdateLayout();
    const auto& hits = uiService.Raycast({640, 360});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object->Name(), "Background");
    // The name alone could belong to another canvas, so the parent is checked as well.
    EXPECT_EQ(hits.front().object->Parent(), &panel->GetSceneObject());
}

TEST(PlaceHolder, TextFollowsTheWatchedImageOnlyWhenBothAreSet) {
    test::TestWorld world;
    SceneObject& canvas = ui::CreateCanvas(world, "Canvas");
    ui::Image& image = ui::CreateImage(canvas, "Watched", Color::White());
    ui::Text& text = ui::CreateText(canvas, "Controlled", "hint");
    struct Case {
        bool watch, control;
        bool textEnabledAfter;
    };
    // The image starts disabled and the text enabled, so the text changes only if the helper acts.
    // That happens in the first case alone; the others lack one target.
    const Case cases[] = {{true, true, false}, {false, true, true}, {true, false, true}};
    for (const Case& c : cases) {
        text.SetEnabled(true);
        image.SetEnabled(false);
        SceneObject& o = world.CreateObject("Helper");
        auto& helper = o.AddComponent<PlaceHolderHelper>();
        if (c.watch)
            helper.TargetForWatch = image.HandleAs<ui::Image>();
        if (c.control)
            helper.TargetForControl = text.HandleAs<ui::Text>();
        world.Frames(2);
        EXPECT_EQ(text.Enabled(), c.textEnabledAfter);
        if (c.watch && c.control) {
            // Checks the opposite direction too: enabling the image must bring the text back.
            image.SetEnabled(true);
            world.StepFrame();
            EXPECT_TRUE(text.Enabled());
        }
        // Removed before the next case, or this helper would go on driving the shared text.
        Destroy(o);
        world.StepFrame();
    }
}
