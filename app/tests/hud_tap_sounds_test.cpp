// The tap of a mini-game's own HUD buttons: every button the player presses in a game scene taps once through the
// sound door, the frame's windows keep their single tap, and a button with a sound of its own gets no tap on top.
#include "minigame_framework/hud_tap_sounds.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_list.h"
#include "engine/device/camera_system.h"
#include "engine/device/gyroscope.h"
#include "engine/scene/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "minigame_framework/mini_game_scene.h"
#include "minigame_framework/testing/fake_doors.h"
#include "ui_kit/widgets.h"

using Base::MiniGames::HudTapSounds;

namespace {

/// A game of its own making: a HUD canvas with a plain button and one that sounds by itself, and a window button
/// on the frame's canvas that already taps through the menu's widgets.
void BuildHudScene(engine::Scene& scene) {
    const Base::MiniGames::MiniGameFrame frame = Base::MiniGames::MakeMiniGameFrame(scene, {});
    ::UI::Widgets::ActionButton(*frame.Canvas, "WindowButton", "", {0, 0}, {200, 80});
    engine::SceneObject& hud = scene.CreateObject("UI");
    ::UI::Widgets::RectOf(hud);
    hud.AddComponent<engine::ui::Canvas>();
    engine::ui::CreateButton(hud, "Plain", "", {100, 100});
    engine::ui::CreateButton(hud, "Sounding", "", {100, 100})
        .GetSceneObject()
        .AddComponent<Base::MiniGames::OwnPressSound>();
    // Hidden at first, pressed later: still a HUD button.
    engine::ui::CreateButton(hud, "Later", "", {100, 100}).GetSceneObject().SetActive(false);
}

class HudTapSoundsTest : public ::testing::Test {
protected:
    HudTapSoundsTest() {
        engine::CameraSystem::Instance().SetV4l2Devices({});
        engine::Gyroscope::Instance().Configure(engine::Gyroscope::Source::Desktop);
    }
    ~HudTapSoundsTest() override { engine::Gyroscope::Instance().Configure(engine::Gyroscope::Source::None); }

    /// Loads a scene built by `build`, with the frame's taps going to `heard`.
    void Load(const std::string& name, engine::SceneBuilder build) {
        world->Scenes().Register(name, [this, build](engine::Scene& s) {
            build(s);
            s.Find("MiniGameController")->GetComponent<HudTapSounds>()->soundOutput = heard;
        });
        auto op = world->Scenes().LoadSceneAsync(name);
        for (int i = 0; i < 10 && !op->IsDone(); ++i)
            world->StepFrame();
        ASSERT_TRUE(op->IsDone());
        world->Frames(2);
    }
    /// Presses the button at `path` (shown first if hidden) and answers the taps it made.
    int TapsOf(const std::string& path) {
        // The root is active; what lies under it may be hidden.
        const size_t cut = path.find('/');
        engine::SceneObject* root = world->FindObject(path.substr(0, cut));
        engine::SceneObject* o = root ? root->Find(path.substr(cut + 1)) : nullptr;
        EXPECT_NE(o, nullptr) << path;
        if (!o)
            return -1;
        for (engine::SceneObject* p = o; p; p = p->Parent())
            p->SetActive(true);
        heard->played.clear();
        o->GetComponent<engine::ui::Button>()->Click();
        return heard->Count(::UI::Widgets::kTapSound);
    }

    std::unique_ptr<engine::test::TestWorld> world = std::make_unique<engine::test::TestWorld>();
    std::shared_ptr<Base::MiniGames::test::FakeSounds> heard = std::make_shared<Base::MiniGames::test::FakeSounds>();
};

} // namespace

TEST_F(HudTapSoundsTest, EachHudButtonTapsOnceUnlessItSoundsByItself) {
    Load("Hud", BuildHudScene);
    EXPECT_EQ(TapsOf("UI/Plain"), 1);
    EXPECT_EQ(TapsOf("UI/Later"), 1);
    EXPECT_EQ(TapsOf("UI/Sounding"), 0);
    // The window's own tap goes to the audio controller, not through the door: the frame adds none.
    EXPECT_EQ(TapsOf("GameCanvas/WindowButton"), 0);
}

TEST_F(HudTapSoundsTest, TheGamesOwnButtonsTap) {
    struct Case {
        std::string scene;
        const char* button;
        int taps;
    };
    std::vector<Case> cases = {
        {"RelicHunter", "UI/getPrizeBtn", 1},
        {"AlienInvasion", "UI/PanelRepear/btn", 1},
        // The chosen capsule plays its own sound when it opens.
        {"AlienInvasion", "UI/PanelFinal/btn_blue", 0},
    };
    for (const auto& game : app::RegisteredGames())
        cases.push_back({game.SceneName, "UI/ShowExitWindow", 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + " " + c.button);
        const auto& games = app::RegisteredGames();
        const auto game =
            std::find_if(games.begin(), games.end(), [&](const auto& g) { return g.SceneName == c.scene; });
        ASSERT_NE(game, games.end());
        world.reset(); // one game scene per world, as on the phone
        world = std::make_unique<engine::test::TestWorld>();
        Load(c.scene, game->Build);
        EXPECT_EQ(TapsOf(c.button), c.taps);
    }
}
