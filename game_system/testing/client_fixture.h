// ClientFixture: a hand-stepped world with the menu scene loaded, fresh settings and the memory credential store.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "audio/audio_controller.h"
#include "base/analytics_controller.h"
#include "catalogue/mini_games_system.h"
#include "engine/core/testing/temp_folder.h"
#include "engine/scene/testing/test_world.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "game_system/game_system.h"
#include "game_system/start_scene.h"
#include "game_system/testing/recording_audio_sink.h"
#include "menu/main_menu_system.h"

namespace Base::test {

class ClientFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("BA_CREDENTIALS", "memory", 1);
        engine::Prefs::Open(prefsDir);
        AnalyticsController::ResetInstance();
        GameSystem::NetworkSettings = {};
        StartWorld();
    }
    void TearDown() override {
        world.reset();
        AnalyticsController::ResetInstance();
        engine::Prefs::Reset();
    }
    /// A new "run" of the client over the same settings folder.
    void StartWorld() {
        world.reset();
        world = std::make_unique<engine::test::TestWorld>();
        world->Scenes().Register(kStartSceneName, BuildStartScene);
        world->Scenes().LoadSceneAsync(kStartSceneName);
        world->Frames(4);
    }
    void Restart() {
        world.reset();
        AnalyticsController::ResetInstance();
        engine::Prefs::Reset();
        engine::Prefs::Open(prefsDir);
        StartWorld();
    }
    GameSystem& Root() { return *GameSystem::Instance(); }
    ::UI::MainMenuSystem& Menu() { return *::UI::MainMenuSystem::Instance(); }
    /// The text of an active object found by its path from a scene root ("MainMenu/PlayerPanel/NameText").
    std::string TextAt(const std::string& path) {
        engine::SceneObject* o = world->FindObject(path);
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text : std::string("<none>");
    }
    bool Visible(const std::string& path) { return world->FindObject(path) != nullptr; }
    /// The root object and the catalogue take `user` as if it had signed in; no server is asked.
    void TakeUser(std::shared_ptr<Network::UserEntity> user) {
        Root().User = user;
        Root().CurrentMode = GameSystem::Mode::Normal;
        MiniGames::MiniGamesSystem::Instance().Init(user);
    }
    /// From now on every sound key the client plays is recorded (until the next StartWorld).
    RecordingAudioSink& RecordSounds() { return RecordAudio(*world); }

    engine::test::TempFolder prefsFolder{"ba_client"};
    const std::filesystem::path& prefsDir = prefsFolder.Path();
    std::unique_ptr<engine::test::TestWorld> world;
};

} // namespace Base::test
