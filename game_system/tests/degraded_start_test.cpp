// The client under a broken installation or a broken disk: it says so once, in the menu's warning window, and
// stays usable.
#include <gtest/gtest.h>

#include "base/localization.h"
#include "game_system/testing/client_fixture.h"
#include "ui_kit/warning_window.h"

using namespace Base;
using Base::test::ClientFixture;

class DegradedStartTest : public ClientFixture {};

TEST_F(DegradedStartTest, AFailedSettingsWriteIsToldOncePerRun) {
    // A folder in place of the settings file makes every write fail, whoever runs the test.
    std::filesystem::remove(prefsDir / "settings.json");
    std::filesystem::create_directories(prefsDir / "settings.json" / "blocker");
    engine::Prefs::SetString("audio", "1");
    world->Frames(2);
    ASSERT_TRUE(Visible("MainMenu/WarningWindow"));
    EXPECT_EQ(TextAt("MainMenu/WarningWindow/Card/MessageText"), Localization::Get("settings_not_saved"));
    EXPECT_FALSE(std::filesystem::exists(prefsDir / "settings.json.tmp"));
    Menu().WarningWindow->OnOkClicked();
    world->Frames(2);

    for (int step = 0; step < 5; ++step)
        engine::Prefs::SetString("audio", std::to_string(step));
    world->Frames(2);
    EXPECT_FALSE(Visible("MainMenu/WarningWindow")) << "told once, not at every change";
}

TEST_F(DegradedStartTest, WithNoUsableGameDataTheStartSaysSo) {
    world.reset();
    world = std::make_unique<engine::test::TestWorld>();
    world->Scenes().Register(kStartSceneName, [](engine::Scene& scene) {
        BuildStartScene(scene);
        if (auto* gs = scene.Roots().front()->GetComponent<GameSystem>())
            gs->MiniGamesDatas = MiniGames::GameData(); // as if every game file had been skipped
    });
    world->Scenes().LoadSceneAsync(kStartSceneName);
    world->Frames(4);
    ASSERT_TRUE(Visible("MainMenu/WarningWindow"));
    EXPECT_EQ(TextAt("MainMenu/WarningWindow/Card/MessageText"), Localization::Get("no_games_loaded"));
    EXPECT_TRUE(Visible("MainMenu/LoginWindow")) << "the guest and login entries stay behind it";
}
