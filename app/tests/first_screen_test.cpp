// In a window the client's first presented frame is the login window (the loading scene's frames run unseen), an
// idle login screen is not presented again, and the sound device starts opening only after that first frame, on a
// worker thread: the frames go on while it takes its time.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>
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
    // Outlive the application, whose world waits for the device's worker.
    std::latch deviceReleased{1};
    std::atomic<bool> deviceAsked{false}, askedOnMainThread{false};
    engine::test::StandInWindow* window = nullptr;
    engine::Application application(engine::test::StandInWindow::Config(window));
    engine::World& world = application.GetWorld();
    const app::ObjectPath login = *app::ParsePath("LoginWindow");
    std::vector<bool> loginShown;
    window->onPresent = [&] { loginShown.push_back(app::FindActive(world, login) != nullptr); };

    // A sound device that opens only when the test lets it, on whichever thread asks; asked on this one (the main
    // thread) it would hang the test, so it does not wait there but says so.
    engine::AudioService& audio = world.GetService<engine::AudioService>();
    audio.SetDeviceOpener([&, mainThread = std::this_thread::get_id()] {
        deviceAsked = true;
        if (std::this_thread::get_id() == mainThread) {
            askedOnMainThread = true;
        } else {
            deviceReleased.wait();
        }
        return engine::BackendAttempt{std::make_unique<engine::SilentAudioBackend>(), ""};
    });
    engine::SilentAudioBackend* silent = audio.Silent();
    ASSERT_TRUE(app::StartClient(application, app::kFirstScene));

    const float dt = application.FixedDt();
    while (window->presents == 0 && application.FramesRun() < 120) {
        EXPECT_FALSE(audio.Opening()) << "the sound device is not asked for before the first frame";
        application.RunFrame(dt);
    }
    ASSERT_EQ(loginShown.size(), 1u);
    EXPECT_TRUE(loginShown[0]) << "the first presented frame has the login window";
    EXPECT_GT(application.FramesRun(), 1) << "the loading frames ran before it, unseen";
    EXPECT_TRUE(audio.Opening()) << "the device starts opening after it";

    for (int i = 0; i < 120; ++i)
        application.RunFrame(dt);
    EXPECT_FALSE(askedOnMainThread) << "the main thread opened the device itself";
    EXPECT_TRUE(deviceAsked);
    EXPECT_TRUE(audio.Opening()) << "two seconds of frames ran while the device was still opening";
    EXPECT_EQ(audio.Silent(), silent);
    EXPECT_EQ(window->presents, 1) << "two idle seconds of the login screen show nothing new";

    deviceReleased.count_down();
    audio.WaitForOpening();
    application.RunFrame(dt);
    EXPECT_FALSE(audio.Opening());
    EXPECT_NE(audio.Silent(), silent) << "the opened device took over";
    engine::CredentialStore::Install(std::move(previous));
}
