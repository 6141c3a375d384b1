// In a window the client's first presented frame is the login window (the loading scene's frames run unseen), an
// idle login screen is not presented again, and the sound device opens only after that first frame.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/client_start.h"
#include "app/object_path.h"
#include "app/scene_registry.h"
#include "engine/app/application.h"
#include "engine/app/testing/stand_in_window.h"
#include "engine/audio/audio_service.h"
#include "engine/storage/credential_store.h"

TEST(FirstScreen, AWindowShowsTheLoginWindowFirstAndAnIdleLoginScreenOnce) {
    engine::Application::UseDummyDrivers();
    // A store that answers at once: a keyring's later answer would change the screen (its note) on a frame of its
    // own choosing.
    auto previous = engine::CredentialStore::Install(std::make_unique<engine::CredentialStore>(nullptr));
    engine::test::StandInWindow* window = nullptr;
    engine::Application application(engine::test::StandInWindow::Config(window));
    engine::World& world = application.GetWorld();
    const app::ObjectPath login = *app::ParsePath("LoginWindow");
    std::vector<bool> loginShown;
    window->onPresent = [&] { loginShown.push_back(app::FindActive(world, login) != nullptr); };
    ASSERT_TRUE(app::StartClient(application, app::kFirstScene));

    const float dt = application.FixedDt();
    while (window->presents == 0 && application.FramesRun() < 120) {
        EXPECT_NE(world.GetService<engine::AudioService>().Silent(), nullptr)
            << "no sound device before the first frame";
        application.RunFrame(dt);
    }
    ASSERT_EQ(loginShown.size(), 1u);
    EXPECT_TRUE(loginShown[0]) << "the first presented frame has the login window";
    EXPECT_GT(application.FramesRun(), 1) << "the loading frames ran before it, unseen";
    EXPECT_EQ(world.GetService<engine::AudioService>().Silent(), nullptr) << "the device opened after it";

    for (int i = 0; i < 120; ++i)
        application.RunFrame(dt);
    EXPECT_EQ(window->presents, 1) << "two idle seconds of the login screen show nothing new";
    engine::CredentialStore::Install(std::move(previous));
}
